#include "support/fixture.h"
#include "support/host_process.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

namespace {

// The place of the process's visible window, as the X server has it.
QRect shownWindowOf(qint64 pid)
{
    const auto ask = [](const QStringList &arguments) {
        QProcess xdotool;
        xdotool.start("xdotool", arguments);
        return xdotool.waitForFinished(60000) ? QString(xdotool.readAllStandardOutput())
                                              : QString();
    };
    const QStringList windows =
        ask({"search", "--sync", "--onlyvisible", "--pid", QString::number(pid)})
            .split('\n', Qt::SkipEmptyParts);
    if (windows.size() != 1)
        return {};
    // "Position: 1160,900 (screen: 0)" and "Geometry: 440x300".
    const QString answer = ask({"getwindowgeometry", windows[0]});
    const QRegularExpressionMatch position =
        QRegularExpression("Position: (-?\\d+),(-?\\d+)").match(answer);
    const QRegularExpressionMatch size =
        QRegularExpression("Geometry: (\\d+)x(\\d+)").match(answer);
    if (!position.hasMatch() || !size.hasMatch())
        return {};
    return {position.captured(1).toInt(), position.captured(2).toInt(), size.captured(1).toInt(),
            size.captured(2).toInt()};
}

QJsonObject retryPrompt(const QJsonObject &ext)
{
    return {{"op", "show"}, {"type", 9}, {"ext", ext}};
}

const QString megabyte(1024 * 1024, '9');

const QJsonObject hugeValues[] = {
    {{"Action", 32}, {"RemainingStorage", megabyte}},
    {{"Action", 19}, {"RemainingStorage", "1 GB"}, {"FilesizeLimit", megabyte}},
    {{"Action", 51},
     {"RemainingStorage", QString("12 GB ").repeated(100000)},
     {"FilesizeLimit", "2 GB"}},
};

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
        EXPECT_LT(clock.elapsed(), 2000);

        const QRect window = shownWindowOf(host.pid());
        EXPECT_FALSE(window.isEmpty());
        EXPECT_EQ(window & screen, window);
        host.terminate();
    }
}

} // namespace
