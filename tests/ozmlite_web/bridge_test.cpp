/*
 * Drives a real page in a web view and checks the bridge between its scripts and a C++ object
 * published as clientAPI. A call made by the page is found by name on the Api object or on a
 * handler, and what that puts into the context's result comes back to the script; events and
 * callbacks go the other way. The later tests check which addresses may use the protected calls.
 * Loads and replies are asynchronous, so each test opens a page before it uses the bridge.
 */
#include "browser.h"
#include "support/second_account.h"

#include <ozmlite/app/json_helper.h>
#include <ozmlite/web/asyn_js_object.h>
#include <ozmlite/web/standard_handlers.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

namespace {

// The object that the pages call. Its members differ in access and kind on purpose, since the
// tests check that a page reaches the invokable ones and neither the signal nor the private slot.
class Api : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    using KxWebViewAsynJSObject::KxWebViewAsynJSObject;

    void initHandlers() override
    {
        // The base class sets up its own handlers first. The line after it makes this object
        // reachable under a prefix too, so that "echo" and "name.space.echo" end in the same
        // method.
        KxWebViewAsynJSObject::initHandlers();
        setHandler("name.space", this);
    }

    // Returns the arguments unchanged, so a test can compare what went in with what came back.
    Q_INVOKABLE void echo(KxWebViewJSContext &context)
    {
        // Kept so that the test can read single values after the call has ended.
        lastCall = context;
        context.result() = JsonHelper::variantMapToJsonValue(parseContextArgs(context));
    }
    // Leaves the result untouched; the page then receives an empty object, not an error.
    Q_INVOKABLE void silent(KxWebViewJSContext &) {}
    // Deletes the window while its own call is still being handled, so the code that called this
    // must not touch the window's objects afterwards.
    Q_INVOKABLE void destroyWindow(KxWebViewJSContext &) { delete pageWindow(); }
    Q_SIGNAL void aSignal(KxWebViewJSContext &);

    KxWebViewJSContext lastCall;

private slots:
    void hidden(KxWebViewJSContext &) {}
};

// Builds a new window and a new Api for each test. Some tests delete one of them themselves.
class Bridge : public testing::Test
{
protected:
    Bridge() { browser->container->setJavaScriptObject("clientAPI", api); }
    // The pointer is null when a test has already destroyed the window, and deleting null does
    // nothing.
    ~Bridge() override { delete browser; }

    void open(const QByteArray &script = {})
    {
        browser->open(writeFile("page.html", "<script>" + script + "</script>"));
    }

    // Must stay above api, whose initialiser uses it: members are initialised in the order of
    // their declaration.
    QPointer<Browser> browser = new Browser;
    Api *api = new Api(browser, browser->container);
};

// Holds what would break a text pasted into code: quotes, a backslash, a closing script tag, a
// template placeholder, the %1 of QString::arg, and U+2028, which older JavaScript treats as a
// line end inside a string.
const QString awkwardText = QString::fromUtf8("\"'`\\ </script> ${x} %1 %2 \n 共享 😀 \u2028");

TEST_F(Bridge, CallsArriveWithTheirValuesIntactEvenBeforeTheChannelIsUp)
{
    // Called while the page is still being parsed; the promise is kept in a variable and read
    // after the load.
    open("var early = clientAPI.call('echo', {n: 1})");
    EXPECT_EQ(runScript(browser, "early"), json(R"({"n": 1})"));

    // 9007199254740991 is 2^53 - 1, the largest integer that JavaScript counts as safe.
    const QJsonObject nested{{"list", QJsonArray{9007199254740991LL, 0.5, true}}};
    const QJsonObject arguments{{"text", awkwardText}, {"id", 1000000}, {"nested", nested}};
    EXPECT_EQ(callBridge(browser, "name.space.echo", arguments), arguments);
    // Formatting with six significant digits would give "1e+06" here.
    EXPECT_EQ(api->lastCall.getValue("id").toString(), "1000000");
    EXPECT_EQ(api->lastCall.getValue("nested").toJsonObject(), nested);
    EXPECT_EQ(runScript(browser, "clientAPI.call('silent')"), QJsonObject());
}

// The reply to a call that the document before made reaches this one, on the frame's transport.
TEST_F(Bridge, ReplyMeantForAnotherDocumentIsDropped)
{
    open();
    // Type 10 is a response in Qt's web channel protocol, and no call of this page waits under
    // that id. The comma expression yields 'dropped' only if the message handler does not throw;
    // the call after it shows that the channel still works.
    EXPECT_EQ(runScript(browser, R"((qt.webChannelTransport.onmessage(
        {data: JSON.stringify({type: 10, id: 123456, data: null})}), 'dropped'))"),
              "dropped");
    EXPECT_EQ(callBridge(browser, "name.space.echo", {{"n", 1}}), json(R"({"n": 1})"));
}

TEST_F(Bridge, BadCallsGetAnError)
{
    open("var cycle = {}; cycle.self = cycle");
    // The first six are names that must not resolve: unknown, empty, a slot inherited from
    // QObject, a signal and a private slot. The rest name a good method but pass something other
    // than an object that can be written as JSON.
    for (const QString call :
         {"'nothing'", "'other.echo'", "''", "'deleteLater'", "'aSignal'", "'hidden'", "'echo', 7",
          "'echo', [1]", "'echo', null", "'echo', cycle", "'echo', () => 1"}) {
        EXPECT_EQ(runScript(browser, "clientAPI.call(" + call + ')')["callstatus"], "error")
            << call.toStdString();
    }
    // With its object gone, a call must still be answered; otherwise the page would wait forever.
    delete api;
    EXPECT_EQ(callBridge(browser, "echo")["callstatus"], "error");
}

TEST_F(Bridge, EventsAndCallbacksArriveAsData)
{
    const QJsonObject payload{{"text", awkwardText}};
    const QString text = JsonHelper::convertQJsonToString(payload);
    // Closes a quoted string and goes on with code. Were it pasted into a script, 'spliced' would
    // land in got.
    const QString name = "a');got.push('spliced";
    QObject::connect(browser->container, &KxWebViewContainer::loadFinished, [&] {
        api->callbackToJS("", text);
        api->callbackToJS("got.push('spliced');//", text);
        api->callbackToJSRaw(name, text);
        api->eventHandler()->broadcastEventToCurrentWebview(name, text);
        api->eventHandler()->clearEvents();
        api->eventHandler()->broadcastEventToCurrentWebview(name, text);
    });
    // The listener that throws is registered first, so it would keep the second from its event if
    // an exception ended the delivery.
    open(R"(var got = [], key = "a');got.push('spliced";
            window[key] = window[''] = value => got.push(value);
            clientAPI.on(key, () => { throw 'a faulty listener'; });
            clientAPI.on(key, window[key]);)");
    callBridge(browser, "silent");
    EXPECT_EQ(runScript(browser, "got"), (QJsonArray{payload, payload}));
}

TEST_F(Bridge, HandlerMayDestroyItsOwnWindow)
{
    open();
    // The script's value is an array of promises, not a promise, so this need not wait for replies
    // that a destroyed window cannot give. The second call is made while the first may already be
    // taking the window down.
    runScript(browser, "[clientAPI.call('destroyWindow'), clientAPI.call('echo')]");
    EXPECT_TRUE(waitUntil([&] { return !browser; }));
}

TEST_F(Bridge, AdoptedViewTakesANewObjectAndWindow)
{
    open();
    QWidget adopter;
    KxWebViewContainer *container = browser->container;
    // Moves the view out of the old window before that is deleted. The container is held in a
    // local variable because it can no longer be reached through browser.
    container->setWebViewParent(&adopter);
    delete browser;

    container->setJavaScriptObject("clientAPI", new Api(&adopter, container));
    container->loadURL(QUrl::fromLocalFile(writeFile("next.html", "<p id=next>")));
    ASSERT_TRUE(waitForScript(&adopter, "next"));
    // Sets the minimum and maximum size to 100 x 100, so the request for 320 x 240 has to get past
    // a fixed size.
    adopter.setFixedSize(100, 100);
    callBridge(&adopter, "common.webview.resize", {{"width", 320}, {"height", 240}});
    EXPECT_EQ(adopter.size(), QSize(320, 240));
}

TEST_F(Bridge, HostileSizesLeaveTheWindowOnTheScreen)
{
    open();
    browser->show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QJsonValue &length : hostileLengths) {
        for (const char *side : {"width", "height"}) {
            SCOPED_TRACE(testing::PrintToString(length) + " as " + side);
            QJsonObject request{{"width", 320}, {"height", 240}};
            request[side] = length;
            const QJsonObject answer = callBridge(browser, "common.webview.resize", request);
            // The element's index, found by subtracting pointers, which is why the loop takes its
            // elements by reference. Those before unusableHostileLengths must be refused, the
            // others accepted; the window has to stay on the screen either way.
            const bool usable = &length - hostileLengths >= unusableHostileLengths;
            EXPECT_EQ(answer["callstatus"], usable ? "ok" : "error");
            EXPECT_TRUE(screen.contains(browser->frameGeometry()))
                << testing::PrintToString(browser->frameGeometry());
        }
    }
}

TEST_F(Bridge, OnlyLocalPagesAndTheCloudsOwnAreTrusted)
{
    PageServer server;
    configureHost("domains/qoz", "https://cloud.example");
    // The refused ones are near misses: a host that merely ends in the same letters, the right
    // host without TLS, the domain as a prefix of another, and the page server's host with a
    // different port.
    const std::pair<QString, bool> cases[] = {
        {"file:///tmp/page.html", true},        {server.url("/"), true},
        {"https://docs.cloud.example/a", true}, {"https://evilcloud.example/", false},
        {"http://cloud.example/", false},       {"https://cloud.example.evil.test/", false},
        {"http://marlo.localhost:1/", false},   {"about:blank", false},
    };
    for (const auto &[url, trusted] : cases) {
        KxWebViewJSContext context({}, url);
        EXPECT_EQ(api->requireSecurityLevel(context, 0), trusted) << url.toStdString();
    }

    // A foreign page gains nothing from a trusted one being on its way.
    server.stall("/slow");
    // The same server under its bare address counts as foreign. The trusted page requested next
    // never answers, so the call comes from the foreign document while a trusted address is
    // pending.
    browser->open(server.url("/").replace("marlo.localhost", "127.0.0.1"));
    browser->container->loadURL(server.url("/slow"));
    ASSERT_TRUE(server.waitFor("/slow"));
    EXPECT_EQ(callBridge(browser, "common.util.getServiceAccess"),
              json(R"({"callstatus": "error", "errormsg": "permission denied"})"));
}

// The port stays published when the page server has gone, and then anyone may listen on it; or
// the port that is published is not the one on which the server runs.
TEST_F(Bridge, PageThatAnotherAccountServesOnThePublishedPortIsNotTrusted)
{
    const SecondAccount other;
    if (!other.isThere())
        GTEST_SKIP() << other.whyNot().toStdString();

    for (const bool serverIsGone : {true, false}) {
        PageServer server;
        const QString url = server.url("/");
        KxWebViewJSContext ours({}, url);
        // The address is accepted while the real server runs, so the refusal further down cannot
        // come from an address that was never trusted.
        ASSERT_TRUE(api->requireSecurityLevel(ours, 0));
        if (serverIsGone)
            server.kill();

        QProcess site;
        // A killed server leaves its port free for the foreign site to take; otherwise 0 lets the
        // system choose a free one.
        const int port = serverIsGone ? QUrl(url).port() : 0;
        site.start(other.program(),
                   other.arguments(programPath("foreign_site"), {QString::number(port)}));
        ASSERT_TRUE(site.waitForReadyRead(30000)) << "The foreign site did not start.";
        const QByteArray listening = site.readLine();
        ASSERT_TRUE(listening.startsWith("listening ")) << listening.toStdString();
        // The owner of the process's directory under /proc shows that the site really runs under
        // the other account.
        ASSERT_EQ(QFileInfo(QString("/proc/%1").arg(site.processId())).ownerId(), other.userId());
        // Skips the ten characters of "listening ", so "listening 4711" publishes 4711.
        if (!serverIsGone)
            configureHost("domains/port", listening.mid(10).trimmed().toInt());
        // Asked for again because the published port may have changed; the page's title then
        // proves that the foreign site answered.
        const QString foreign = server.url("/");
        browser->open(foreign);
        ASSERT_EQ(runScript(browser, "document.title"), "foreign");

        KxWebViewJSContext theirs({}, foreign);
        EXPECT_FALSE(api->requireSecurityLevel(theirs, 0)) << serverIsGone;
        EXPECT_EQ(callBridge(browser, "common.util.getServiceAccess"),
                  json(R"({"callstatus": "error", "errormsg": "permission denied"})"));
        site.kill();
        site.waitForFinished();
    }
}

} // namespace

#include "bridge_test.moc"
