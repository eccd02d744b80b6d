#include "support/private_desktop.h"
#include "support/sandbox.h"
#include "support/warnings.h"

#include <ozmlite/web/web_engine.h>

#include <QApplication>
#include <QClipboard>

#include <gmock/gmock.h>

#include <optional>

namespace {

// What a test's name asks for: the pointer, the focus, the clipboard, or a screen of its size. Two
// monitors stand side by side, aligned at the bottom, the second one smaller, with their own tops.
const struct
{
    const char *mark;
    QSize screen;
    QRect secondMonitor = {};
    // The factor by which Qt scales the screen, where it does.
    const char *qtScaleFactor = nullptr;
} privateDesktops[] = {
    // Before the mark that it holds.
    {"OnXgaScreenScaledByQt", {1024, 768}, {}, "1.5"},
    {"OnDesktop", {1600, 1200}},
    {"OnSmallScreen", {640, 480}},
    {"OnLaptopScreen", {1366, 768}},
    {"OnXgaScreen", {1024, 768}},
    {"OnFullHdScreen", {1920, 1080}},
    {"OnTwoMonitors", {1600, 1200}, {1600, 432, 1366, 768}},
};

// The clipboard is one for the whole display. A test that takes it on the display that tests share
// races every other test there, so it must ask for a desktop of its own by its name.
void refuseTheSharedClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    QObject::connect(clipboard, &QClipboard::changed, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection())
            ADD_FAILURE() << "This test takes the clipboard on the display that tests share: give "
                             "its suite a name that asks for a desktop of its own";
    });
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const Sandbox sandbox;
    std::optional<PrivateDesktop> desktop;
    for (const auto &[mark, screen, second, qtScaleFactor] : privateDesktops) {
        if (desktop || GTEST_FLAG_GET(filter).find(mark) == std::string::npos)
            continue;
        if (qtScaleFactor)
            qputenv("QT_SCALE_FACTOR", qtScaleFactor);
        if (second.isNull())
            desktop.emplace(screen);
        else
            desktop.emplace(QList<QRect>{QRect(QPoint(), screen), second});
    }

    ozmlite::prepareWebEngine();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    failOnQtWarnings();
    if (!desktop)
        refuseTheSharedClipboard();
    const int result = RUN_ALL_TESTS();
    qInstallMessageHandler(nullptr);

    // Singletons stop their threads and sockets at about-to-quit, which only an event loop emits.
    QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    QApplication::exec();
    return result;
}
