#include "support/fixture.h"

#include <QProcess>

namespace {

// Hosts of one profile ask each other for windows that take over each other's requests. Each
// request of a host gets one result, and no request is ever in two windows at once.
TEST(StormOnDesktop, ReusedWindowsGiveEveryRequestOneResult)
{
    QProcess storm;
    storm.setProcessChannelMode(QProcess::MergedChannels);
    storm.start(programPath("nuvstorm"),
                {"--reuse", "--faults", "none", "--hosts", "4", "--seconds", "20"});
    ASSERT_TRUE(waitUntil([&] { return storm.state() == QProcess::NotRunning; }, 150000));
    const QByteArray output = storm.readAll();
    EXPECT_EQ(storm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(storm.exitCode(), 0) << output.right(20000).toStdString();
    EXPECT_TRUE(output.contains("doubled 0, lost 0 (and 0 of killed requesters), stray 0"))
        << output.right(20000).toStdString();
    EXPECT_TRUE(output.contains("0 twice or more at once")) << output.right(20000).toStdString();
}

} // namespace
