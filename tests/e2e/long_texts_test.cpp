/*
 * Gives texts of hundreds of thousands of characters to a toast and to a retry prompt, and checks
 * that each window comes within a time limit and lies wholly on the screen. The toast opens in the
 * test process, where its label can be read directly. The prompt runs in a separate host that
 * takes JSON commands, so its place is asked of the X server through xdotool.
 */
#include "e2e/share_dialog.h"
#include "support/host_process.h"

#include <ozmlite/widgets/lite_label.h>
#include <ozmlite/widgets/lite_toast_widget.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

namespace {

QString askXdotool(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start("xdotool", arguments);
    // A call that does not finish gives an empty text, which the callers take for no window or no
    // geometry.
    return xdotool.waitForFinished(60000) ? QString(xdotool.readAllStandardOutput()) : QString();
}

QStringList visibleWindowsOf(qint64 pid)
{
    return askXdotool({"search", "--onlyvisible", "--pid", QString::number(pid)})
        .split('\n', Qt::SkipEmptyParts);
}

// The place of the process's one visible window, as the X server has it.
QRect shownWindowOf(qint64 pid)
{
    // Filled inside the wait, so the list judged afterwards is the one that ended it. No window,
    // several windows or an unreadable answer all give an empty rectangle, which the test rejects
    // with isEmpty.
    QStringList windows;
    if (!waitUntil([&] { return !(windows = visibleWindowsOf(pid)).isEmpty(); })
        || windows.size() != 1)
        return {};
    // "Position: 1160,900 (screen: 0)" and "Geometry: 440x300".
    const QString answer = askXdotool({"getwindowgeometry", windows[0]});
    const QRegularExpressionMatch position =
        QRegularExpression("Position: (-?\\d+),(-?\\d+)").match(answer);
    const QRegularExpressionMatch size =
        QRegularExpression("Geometry: (\\d+)x(\\d+)").match(answer);
    if (!position.hasMatch() || !size.hasMatch())
        return {};
    // The answer quoted above gives the rectangle at 1160,900 with a width of 440 and a height of
    // 300.
    return {position.captured(1).toInt(), position.captured(2).toInt(), size.captured(1).toInt(),
            size.captured(2).toInt()};
}

QJsonObject retryPrompt(const QJsonObject &ext)
{
    return {{"op", "show"}, {"type", 9}, {"ext", ext}};
}

const QString megabyte(1024 * 1024, '9');

// These windows come in a fraction of a second. A label that lays the whole text out took minutes;
// the wide margin keeps a loaded machine or the sanitizers from failing the test.
constexpr int frozenLimitMs = 10000;

// The digits hold no space at which a line could break, while the repeated "12 GB " makes 600000
// characters with many such places.
const QJsonObject hugeValues[] = {
    {{"Action", 32}, {"RemainingStorage", megabyte}},
    {{"Action", 19}, {"RemainingStorage", "1 GB"}, {"FilesizeLimit", megabyte}},
    {{"Action", 51},
     {"RemainingStorage", QString("12 GB ").repeated(100000)},
     {"FilesizeLimit", "2 GB"}},
};

using LongTextsInTheShareDialog = ShareDialogTest;

KLiteToastWidget *shownToast()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *toast = qobject_cast<KLiteToastWidget *>(window); toast && toast->isVisible())
            return toast;
    }
    return nullptr;
}

TEST_F(LongTextsInTheShareDialog, RefusalWithAHugeMessageIsToastedAtOnceOnTheScreen)
{
    const QString message(300 * 1024, 'x');
    service.refuse("operationShareLinkV5", "linkRefused", message);
    open(cloudRequest("1001", "plan.docx"));
    ASSERT_TRUE(turnSwitchOn());
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitUntil([] { return shownToast(); }));
    EXPECT_LT(clock.elapsed(), frozenLimitMs);

    const KLiteToastWidget *toast = shownToast();
    // The geometry includes the shadow, which may reach past the edge of the screen; only the body
    // has to lie inside, and it does when cutting it to the screen changes nothing.
    const QRect body = toast->geometry() - toast->shadowMargins();
    EXPECT_EQ(body & toast->screen()->availableGeometry(), body);
    const KLiteLabel *label = toast->findChild<KLiteLabel *>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), message);
    // The label keeps the whole message as its text, but what it shows is cut short and ends in an
    // ellipsis, U+2026.
    EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026)));
    window->close();
}

TEST(LongTexts, RetryPromptWithAHugeValueComesAtOnceOnItsScreenAndLetsTheHostQuit)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const QJsonObject &ext : hugeValues) {
        SCOPED_TRACE(QJsonDocument(ext).toJson().left(80).toStdString());
        HostProcess host;
        QElapsedTimer clock;
        clock.start();
        host.send(retryPrompt(ext));
        EXPECT_FALSE(host.takeEvent("shown")["id"].toString().isEmpty());
        EXPECT_LT(clock.elapsed(), frozenLimitMs);

        const QRect window = shownWindowOf(host.pid());
        EXPECT_FALSE(window.isEmpty());
        EXPECT_EQ(window & screen, window);
        host.terminate();
    }
}

} // namespace
