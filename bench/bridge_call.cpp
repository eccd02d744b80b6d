// A page's call through the bridge and its answer, against a bare web-channel call. The page makes
// a batch of calls, each after the answer to the last.

#include "core/web_js_api.h"
#include "support/fixture.h"

#include <ozmlite/web/web_view_container.h>

#include <QWebChannel>
#include <QWebEngineView>

#include <benchmark/benchmark.h>

namespace {

// Each batch counts as 200 iterations, so the 2000 asked for below are 10 batches and the reported
// time is that of one call.
constexpr int batchSize = 200;

// The page tells of its progress in its title.
constexpr char batchScript[] = R"(
    let batches = 0;
    async function runBatch(size) {
        for (let i = 0; i < size; ++i)
            await callOnce();
        document.title = 'batch ' + ++batches;
    })";

class Echo : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QString version() const { return KNuvCloudWebJsApi::clientVersion; }
};

// The script must define callOnce() and set the title to "ready" once calls can be made. It shares
// one script element with batchScript, and the newline keeps a comment on its last line from
// swallowing what follows.
QUrl writePage(const QByteArray &script)
{
    return QUrl::fromLocalFile(
        writeFile("bench.html", "<script>" + script + '\n' + batchScript + "</script>"));
}

void measure(benchmark::State &state, const QWidget &window)
{
    // Looked up again at each poll, as the view need not exist yet when measure() starts.
    const auto engine = [&] { return window.findChild<QWebEngineView *>(); };
    if (!waitUntil([&] { return engine() && engine()->title() == "ready"; }))
        return state.SkipWithError("the page did not load");

    QWebEnginePage *page = engine()->page();
    // Made after "ready", so that title is not taken for a batch's end. The number in each batch's
    // title makes it differ from the last; an unchanged title would give no signal and the wait
    // would run out.
    QSignalSpy batchEnded(page, &QWebEnginePage::titleChanged);
    while (state.KeepRunningBatch(batchSize)) {
        page->runJavaScript(QString("runBatch(%1)").arg(batchSize));
        if (!batchEnded.wait(30000))
            return state.SkipWithError("the page got no answer");
    }
}

void bridgeCall(benchmark::State &state)
{
    QWidget window;
    auto *container = new KxWebViewContainer(&window, "bench");
    container->setJavaScriptObject("clientAPI", new KNuvCloudWebJsApi(&window, container));
    container->loadURL(writePage(R"(
        const callOnce = () => clientAPI.call('getClientVersion');
        callOnce().then(() => { document.title = 'ready'; });)"));
    measure(state, window);
}

void bareChannelCall(benchmark::State &state)
{
    Echo echo;
    // Declared after echo and before window, so the view goes first, then the channel, then the
    // object it publishes.
    QWebChannel channel;
    channel.registerObject("echo", &echo);
    QWidget window;
    auto *engine = new QWebEngineView(&window);
    engine->page()->setWebChannel(&channel);
    engine->load(writePage(readFile(":/qtwebchannel/qwebchannel.js") + R"(
        let callOnce;
        new QWebChannel(qt.webChannelTransport, channel => {
            callOnce = () => channel.objects.echo.version();
            document.title = 'ready';
        });)"));
    measure(state, window);
}

} // namespace

// Real time, because the page's script runs in a renderer process, whose work this thread's CPU
// time would leave out.
BENCHMARK(bridgeCall)->Name("bridge_call")->UseRealTime()->Iterations(2000)->Repetitions(5);
BENCHMARK(bareChannelCall)
    ->Name("bridge_call/floor")
    ->UseRealTime()
    ->Iterations(2000)
    ->Repetitions(5);

#include "bridge_call.moc"
