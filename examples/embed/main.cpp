// A host of the module, in three ways:
//   embed          opens the module's test window, closes it after a second, and prints its
//                  close result;
//   embed --serve  shows the windows that the rules give its caller type, "editor", until its
//                  input ends; it prints "ready" once the widget server knows it;
//   embed --ask    asks as a "viewer", through the widget server, for a test window that the
//                  rules place in the serving process, closes it there, and prints its close
//                  result, which it asked to have sent back.
// The installation's docs/embedding.md, two folders up from this one, says all that a host needs.

#include <knuvcloudmodule/widgets_proxy.h>
#include <knuvhost/stand_in_host.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

using namespace KNuvCloudWidgetsGlobalDef;

namespace {

constexpr auto testWindow = WidgetTypeDef::KNuvCloudWidgetType_TestWindow;

void print(const QByteArray &line)
{
    std::puts(line.constData());
    std::fflush(stdout);
}

void printResult(const QJsonObject &result)
{
    print(QJsonDocument(result).toJson(QJsonDocument::Compact));
}

int openAndClose()
{
    const std::unique_ptr<KNuvCloudWidgetsProxy> proxy(CreateNuvCloudWidgetsProxy("example"));
    proxy->registerHandleWidgetCloseResultFunc([](auto, auto, auto, const QJsonObject &result) {
        printResult(result);
        QApplication::quit();
    });

    ShowWidgetArg request;
    request.widgetType = testWindow;
    if (proxy->showWidget(nullptr, WidgetProcessMode_InProcess, request).isEmpty()) {
        std::fputs("embed: the test window was refused\n", stderr);
        return 1;
    }

    // Closed once it is open and has been up for a second, however long the start took.
    QElapsedTimer sinceShown;
    QTimer poll;
    poll.callOnTimeout([&] {
        proxy->getIsExistWidget(testWindow, WidgetProcessMode_InProcess, [&](bool exists) {
            if (!exists || !poll.isActive())
                return;
            if (!sinceShown.isValid())
                sinceShown.start();
            if (sinceShown.hasExpired(1000)) {
                poll.stop();
                proxy->closeAllWidgets(WidgetProcessMode_InProcess);
            }
        });
    });
    poll.start(100);
    // A window that never opens, or never reports its close, ends the example rather than hang it.
    QTimer::singleShot(60000, [&] {
        std::fprintf(stderr, "embed: no close result came; the window %s\n",
                     sinceShown.isValid() ? "was open" : "never opened");
        QApplication::exit(1);
    });
    return QApplication::exec();
}

// Until this process is connected, a question through the server is answered at once. An answer
// that comes later has come from the server, which by then knows this process's proxies.
void whenServerKnows(KNuvCloudWidgetsProxy &proxy, std::function<void()> then)
{
    const auto asking = std::make_shared<bool>(true);
    proxy.getIsExistWidget(testWindow, WidgetProcessMode_ViaServer, [&proxy, asking, then](bool) {
        if (*asking)
            return void(QTimer::singleShot(50, [&proxy, then] { whenServerKnows(proxy, then); }));
        then();
    });
    *asking = false;
}

int serve()
{
    // The windows shown here belong to other processes: closing the last must not end this one.
    QApplication::setQuitOnLastWindowClosed(false);
    const std::unique_ptr<KNuvCloudWidgetsProxy> proxy(CreateNuvCloudWidgetsProxy("editor"));
    // Results of windows shown for others come here, unless their callers asked for them.
    proxy->registerHandleWidgetCloseResultFunc(
        [](auto, auto, auto, const QJsonObject &result) { printResult(result); });
    whenServerKnows(*proxy, [] { print("ready"); });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input, &proxy] {
        char buffer[256];
        if (read(STDIN_FILENO, buffer, sizeof buffer) > 0)
            return;
        input.setEnabled(false);
        // Inside the event loop, so that the results of the windows shown for other processes
        // reach the server, which answers once it has taken them; then this process may go.
        proxy->closeAllWidgets(WidgetProcessMode_InProcess);
        proxy->getIsExistWidget(testWindow, WidgetProcessMode_ViaServer,
                                [](bool) { QApplication::quit(); });
    });
    return QApplication::exec();
}

int ask()
{
    const std::unique_ptr<KNuvCloudWidgetsProxy> proxy(CreateNuvCloudWidgetsProxy("viewer"));
    proxy->registerHandleWidgetCloseResultFunc([](auto, auto, auto, const QJsonObject &result) {
        printResult(result);
        QApplication::quit();
    });

    ShowWidgetArg request;
    request.widgetType = testWindow;
    // Without this, the result would go to the serving process's proxy, which owns the window.
    request.handleResultByCaller = true;
    proxy->showWidget(nullptr, WidgetProcessMode_ViaServer, request);

    QTimer poll;
    poll.callOnTimeout([&] {
        proxy->getIsExistWidget(testWindow, WidgetProcessMode_ViaServer, [&](bool somewhere) {
            proxy->getIsExistWidget(
                testWindow, WidgetProcessMode_InProcess, [&, somewhere](bool here) {
                    if (!somewhere || !poll.isActive())
                        return;
                    poll.stop();
                    if (here) {
                        std::fputs("embed: the window opened in the asking process\n", stderr);
                        return QApplication::exit(1);
                    }
                    proxy->closeAllWidgets(WidgetProcessMode_ViaServer);
                });
        });
    });
    poll.start(100);
    return QApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (const QString problem = knuvhost::prepare(); !problem.isEmpty())
        qFatal("%s", qUtf8Printable(problem));
    QApplication application(argc, argv);
    if (const QString problem = knuvhost::start(); !problem.isEmpty())
        qWarning("%s", qUtf8Printable(problem));

    const QStringList arguments = QApplication::arguments();
    if (arguments.contains("--serve"))
        return serve();
    if (arguments.contains("--ask"))
        return ask();
    return openAndClose();
}
