#include "support/crowd.h"
#include "support/journals.h"
#include "support/page_server.h"
#include "support/second_account.h"

#include <QElapsedTimer>
#include <QProcess>

namespace {

constexpr char beforeTheFlood[] = "a line from before the flood";

QString serverPort()
{
    return QString::number(QUrl(PageServer::url("/")).port());
}

// The link that an unattended share prints, or its errors.
QByteArray share()
{
    QProcess host;
    host.start(programPath("nuvhost"),
               {"share", writeFile("documents/plan.docx"), "--unattended",
                pelo::profile::path("share.png")});
    EXPECT_TRUE(waitUntil([&] { return host.state() == QProcess::NotRunning; }, 90000));
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    return host.readAllStandardOutput();
}

// How long the server takes to answer a challenge at 127.0.0.1 on a connection of its own; -1
// for no answer.
qint64 proofTime()
{
    QElapsedTimer sinceAsked;
    sinceAsked.start();
    const QByteArray answer = PageServer::exchange(
        "GET /_api/proof?challenge=x HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    return answer.startsWith("HTTP/1.1 200 ") ? sinceAsked.elapsed() : -1;
}

// Four processes that keep 1,500 idle connections each, far more than the server has places for.
TEST(PageServerFlood, OfIdleConnectionsLeavesProofsAndSharesAndTheLogWhole)
{
    PageServer server;
    pelo::profile::log("test", beforeTheFlood);
    const int linesBefore = loggedLines("nuvpages").size();
    std::vector<std::unique_ptr<Crowd>> crowds;
    for (int index = 0; index < 4; ++index) {
        crowds.push_back(
            std::make_unique<Crowd>(QStringList{"idle", serverPort(), "1500", "0", "170"}));
        ASSERT_EQ(crowds.back()->started(), "open 1500");
    }
    const qint64 provenMs = proofTime();
    RecordProperty("provenMs", int(provenMs));
    EXPECT_GE(provenMs, 0);
    EXPECT_LT(provenMs, 2000);
    EXPECT_THAT(share().toStdString(), testing::MatchesRegex("https?://[^ \n]+\n"));
    EXPECT_TRUE(server.isRunning());

    crowds.clear();
    EXPECT_TRUE(waitUntil([] { return PageServer::counted("connections to make room") > 0; }));
    EXPECT_EQ(loggedLines("test"), QStringList{beforeTheFlood});
    // One line of counts for each interval, however many were closed.
    EXPECT_LE(loggedLines("nuvpages").size() - linesBefore, 12);
}

// Another account opens a thousand connections a second and keeps them while it can. The user's
// browser is known to the server, and its connections never make way.
TEST(PageServerFlood, ByAnotherAccountLeavesTheUsersShareItsLink)
{
    const SecondAccount other;
    if (!other.isThere())
        GTEST_SKIP() << other.whyNot().toStdString();
    PageServer server;
    Crowd crowd({"idle", serverPort(), "2000", "1000", "170"}, &other);
    ASSERT_TRUE(crowd.started().startsWith("open "));
    QElapsedTimer sinceStarted;
    sinceStarted.start();
    EXPECT_THAT(share().toStdString(), testing::MatchesRegex("https?://[^ \n]+\n"));
    RecordProperty("shareMs", int(sinceStarted.elapsed()));
    EXPECT_TRUE(server.isRunning());
}

} // namespace
