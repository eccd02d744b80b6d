#include "support/crowd.h"
#include "support/journals.h"
#include "support/page_server.h"
#include "support/second_account.h"

#include <ozmlite/app/page_server.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>

#include <optional>

namespace {

constexpr char beforeTheFlood[] = "a line from before the flood";
constexpr int proofLimitMs = 2000;
constexpr int shareLimitMs = 90000;
constexpr char aLink[] = "https?://[^ \n]+\n";

// The port that the profile's page server has published: the host may start another in place of
// one that cannot prove itself.
int publishedPort()
{
    return QUrl(ozmlite::pageServer::access().url).port();
}

// `nuvhost share --unattended`, under way from its start.
class UnattendedShare
{
public:
    UnattendedShare()
    {
        m_sinceStarted.start();
        m_host.start(programPath("nuvhost"),
                     {"share", writeFile("documents/plan.docx"), "--unattended",
                      pelo::profile::path("share.png")});
    }

    // One that has not ended by then is ended with the test.
    ~UnattendedShare()
    {
        m_host.kill();
        m_host.waitForFinished();
    }

    bool hasEnded() const { return m_host.state() == QProcess::NotRunning; }
    qint64 elapsed() const { return m_sinceStarted.elapsed(); }

    // The link that it printed, or its errors.
    QByteArray result()
    {
        EXPECT_TRUE(waitUntil([&] { return hasEnded(); }, shareLimitMs));
        EXPECT_EQ(m_host.exitCode(), 0) << m_host.readAllStandardError().toStdString();
        return m_host.readAllStandardOutput();
    }

private:
    QElapsedTimer m_sinceStarted;
    QProcess m_host;
};

// Crowds of idle connections at the profile's page server, and at each server that the host
// starts in its place: so a flood stays on whatever serves the user.
class Flood
{
public:
    // `crowd idle PORT` followed by these, `crowdCount` times for each server.
    Flood(const QStringList &arguments, int crowdCount, const SecondAccount *account = nullptr)
        : m_arguments(arguments)
        , m_crowdCount(crowdCount)
        , m_account(account)
    {
        follow();
    }

    void follow()
    {
        const int port = publishedPort();
        if (m_ports.contains(port))
            return;
        m_ports.insert(port);
        for (int index = 0; index < m_crowdCount; ++index) {
            m_crowds.push_back(std::make_unique<Crowd>(
                QStringList{"idle", QString::number(port)} + m_arguments, m_account));
            EXPECT_TRUE(m_crowds.back()->started().startsWith("open "));
        }
    }

    int servers() const { return m_ports.size(); }

    // How many connections the crowds opened in all.
    long finish()
    {
        long opened = 0;
        for (const auto &crowd : m_crowds) {
            const QByteArray last = crowd->finish();
            EXPECT_TRUE(last.startsWith("opened ")) << last.toStdString();
            opened += last.mid(int(qstrlen("opened "))).toLong();
        }
        m_crowds.clear();
        return opened;
    }

private:
    QStringList m_arguments;
    int m_crowdCount;
    const SecondAccount *m_account;
    QSet<int> m_ports;
    std::vector<std::unique_ptr<Crowd>> m_crowds;
};

// How long the published server takes to answer a challenge at 127.0.0.1 on a connection of its
// own, as the host asks it; -1 for no answer within the limit.
qint64 proofTime()
{
    QElapsedTimer sinceAsked;
    sinceAsked.start();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(publishedPort()));
    client.write(
        "GET /_api/proof?challenge=x HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    const bool ended = waitUntil(
        [&] {
            answer += client.readAll();
            return client.state() == QAbstractSocket::UnconnectedState;
        },
        proofLimitMs);
    return ended && answer.startsWith("HTTP/1.1 200 ") ? sinceAsked.elapsed() : -1;
}

// What a flood showed of the user's side: each share printed its link, and how long the slowest
// proof and share took.
struct Witness
{
    int shares = 0;
    int failedShares = 0;
    int proofs = 0;
    int failedProofs = 0;
    qint64 slowestProofMs = 0;
    qint64 slowestShareMs = 0;
};

// For `floodMs`, a share every `shareIntervalMs` from the start, one at a time, and where
// `proofIntervalMs` is not 0, a proof as often.
Witness witness(Flood &flood, int floodMs, int shareIntervalMs, int proofIntervalMs)
{
    Witness seen;
    QElapsedTimer sinceStarted;
    sinceStarted.start();
    std::optional<UnattendedShare> share;
    const auto endShare = [&] {
        const QByteArray link = share->result();
        seen.slowestShareMs = std::max(seen.slowestShareMs, share->elapsed());
        if (!QRegularExpression(QString("^") + aLink + '$').match(link).hasMatch()) {
            ADD_FAILURE() << "a share printed no link: " << link.toStdString();
            ++seen.failedShares;
        }
        share.reset();
    };
    while (sinceStarted.elapsed() < floodMs) {
        flood.follow();
        if (share && share->hasEnded())
            endShare();
        if (!share && sinceStarted.elapsed() >= qint64(seen.shares) * shareIntervalMs) {
            share.emplace();
            ++seen.shares;
        }
        if (proofIntervalMs > 0) {
            const qint64 provenMs = proofTime();
            ++seen.proofs;
            if (provenMs < 0)
                ++seen.failedProofs;
            seen.slowestProofMs = std::max(seen.slowestProofMs, provenMs < 0 ? -1 : provenMs);
        }
        QTest::qWait(proofIntervalMs > 0 ? proofIntervalMs : 100);
    }
    // The last one still runs under the flood for as long as it takes.
    if (share)
        endShare();
    return seen;
}

// Four processes that keep 1,500 idle connections each, far more than the server has places for:
// each connection that the server takes closes another, and the crowds open one again at once.
TEST(PageServerFlood, OfIdleConnectionsLeavesProofsAndSharesAndTheLogWhole)
{
    constexpr int floodMs = 40000;
    PageServer server;
    pelo::profile::log("test", beforeTheFlood);
    const int linesBefore = loggedLines("nuvpages").size();
    Flood flood({"1500", "0", "170"}, 4);

    const Witness seen = witness(flood, floodMs, 10000, 1000);
    RecordProperty("slowestProofMs", int(seen.slowestProofMs));
    RecordProperty("slowestShareMs", int(seen.slowestShareMs));
    EXPECT_EQ(seen.failedProofs, 0) << "of " << seen.proofs;
    EXPECT_LT(seen.slowestProofMs, proofLimitMs);
    EXPECT_EQ(seen.failedShares, 0) << "of " << seen.shares;
    EXPECT_EQ(flood.servers(), 1) << "the host started another server in place of the flooded one";
    EXPECT_TRUE(server.isRunning());

    flood.finish();
    EXPECT_TRUE(waitUntil([] { return PageServer::counted("connections to make room") > 0; }));
    EXPECT_EQ(loggedLines("test"), QStringList{beforeTheFlood});
    // One line of counts for each interval, however many were closed.
    EXPECT_LE(loggedLines("nuvpages").size() - linesBefore, 12);
}

// Another account opens a thousand connections a second for a minute and keeps them while it can.
// The user's browser is known to the server, and its connections never make way: a share every ten
// seconds prints its link. The log keeps what came before.
TEST(PageServerFlood, ByAnotherAccountLeavesTheUsersShareItsLink)
{
    constexpr int floodSeconds = 60;
    constexpr int rate = 1000;
    const SecondAccount other;
    if (!other.isThere())
        GTEST_SKIP() << other.whyNot().toStdString();
    PageServer server;
    pelo::profile::log("test", beforeTheFlood);
    const int linesBefore = loggedLines("nuvpages").size();
    // It says that it is under way once the server's places are full.
    Flood flood({"2000", QString::number(rate), "170"}, 1, &other);

    const Witness seen = witness(flood, floodSeconds * 1000, 10000, 0);
    RecordProperty("slowestShareMs", int(seen.slowestShareMs));
    EXPECT_GE(seen.shares, 6);
    EXPECT_EQ(seen.failedShares, 0) << "of " << seen.shares;
    EXPECT_TRUE(server.isRunning());
    // The flood was what it says, whatever the machine's ports and the crowd's descriptors.
    const long opened = flood.finish();
    RecordProperty("opened", int(opened));
    EXPECT_GE(opened, long(floodSeconds - 5) * rate);
    EXPECT_EQ(loggedLines("test"), QStringList{beforeTheFlood});
    EXPECT_LE(loggedLines("nuvpages").size() - linesBefore, 12);
}

} // namespace
