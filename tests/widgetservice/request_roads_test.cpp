#include "caller.h"
#include "claimant.h"
#include "support/host_process.h"
#include "support/journals.h"

#include <pelo/profile.h>

#include <QElapsedTimer>
#include <QJsonDocument>

#include <csignal>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class RequestRoads : public WidgetServiceTest
{
protected:
    RequestRoads()
    {
        configureHost("preloadWebEngine", false);
        HostProcess::installRules(claimantRules);
        server.emplace("server");
    }

    static ShowWidgetArg byCallerRequest()
    {
        ShowWidgetArg arg = fileRequest("1");
        arg.handleResultByCaller = true;
        return arg;
    }

    std::optional<HostProcess> server;
};

// What the claimant does once it has stopped after the requester granted it the request: that is
// after the server has passed the grant on, and before the window is announced.
struct AfterGrantCase
{
    const char *name;
    // How long it stays stopped; below 0 it is killed at once.
    int stoppedMs;
    // The result that the requester gets, and when, from the moment it asked.
    QJsonObject result;
    int earliestMs;
    int latestMs;
};

// Its processes are stopped for up to half a minute, so they get a display of their own, where
// no other test's windows send them events meanwhile.
class ClaimantAfterItsGrantOnDesktop : public RequestRoads,
                                       public testing::WithParamInterface<AfterGrantCase>
{
};

TEST_P(ClaimantAfterItsGrantOnDesktop, GivesTheRequesterOneResult)
{
    const AfterGrantCase &road = GetParam();
    Claimant claimant(Claimant::AfterItsGrant);
    Caller asker("asker");
    asker.syncWithServer();

    QElapsedTimer asked;
    asked.start();
    const QString id = asker.show(remote, byCallerRequest());
    ASSERT_TRUE(claimant.comesToStop());
    if (road.stoppedMs < 0)
        claimant.kill();
    else
        QTimer::singleShot(road.stoppedMs, [&] { claimant.resume(); });

    // The window that comes, late or in time, is closed by its user.
    qint64 resultAt = -1;
    bool closed = road.stoppedMs < 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (!closed && claimant.shownIds().contains(id)) {
                claimant.closeWindows();
                closed = true;
            }
            if (resultAt < 0 && !asker.results.isEmpty())
                resultAt = asked.elapsed();
            return resultAt >= 0 && closed;
        },
        60000))
        << logTail();
    EXPECT_GE(resultAt, road.earliestMs);
    EXPECT_LE(resultAt, road.latestMs);
    EXPECT_EQ(asker.results.first(), road.result);

    // Nothing else comes: no second result, and no window of its own.
    if (road.stoppedMs >= 0 && road.result.isEmpty()) {
        ASSERT_TRUE(waitUntil([&] {
            return !loggedLines().filter("second result of " + id + " dropped").isEmpty();
        }));
    }
    asker.syncWithServer();
    EXPECT_THAT(asker.closedIds, ElementsAre(id));
    EXPECT_THAT(ProbeWindow::all(), IsEmpty());
    EXPECT_FALSE(asker.exists(remote));
}

const AfterGrantCase afterGrantCases[] = {
    {"KilledGivesAnEmptyResultAtOnce", -1, {}, 0, 5000},
    {"SlowStillShowsItsWindowWhoseResultComesBack", 6000, {{"value", "peer"}}, 5000, 15000},
    {"HeldPastTheLimitGivesAnEmptyResultAndItsLateWindowAnswersNoOne", 25000, {}, 19000, 23000},
};

INSTANTIATE_TEST_SUITE_P(Roads, ClaimantAfterItsGrantOnDesktop, testing::ValuesIn(afterGrantCases),
                         [](const auto &info) { return std::string(info.param.name); });

using RequestRoadsOnDesktop = RequestRoads;

// The requester is stopped once its request is on its way, and wakes after the server has given up
// on the claim that the claimant then sent.
TEST_F(RequestRoadsOnDesktop, RequesterFrozenWithAClaimInFlightEndsWithOneWindowOrOneEmptyResult)
{
    Claimant claimant(Claimant::BeforeItsClaim);
    HostProcess asker("asker");
    const QString id = asker.show(
        {{"type", 1}, {"remote", true}, {"byCaller", true}, {"args", QJsonObject{{"n", 1}}}});
    ASSERT_TRUE(claimant.comesToStop());
    asker.suspend();
    QElapsedTimer frozen;
    frozen.start();
    claimant.resume();
    // The server gives up on the claim while the requester sleeps.
    ASSERT_TRUE(
        waitUntil([&] { return !loggedLines().filter("shown elsewhere " + id).isEmpty(); }, 40000))
        << logTail();
    QTest::qWait(int(qMax<qint64>(0, 35000 - frozen.elapsed())));
    asker.resume();

    // Either the requester shows the request itself, or it ends it: one of the two, once.
    QList<QJsonObject> closed;
    bool shownHere = false;
    ASSERT_TRUE(waitUntil([&] {
        closed += asker.takeEvents("closed");
        shownHere = asker.exists(1, false);
        return shownHere || !closed.isEmpty();
    })) << logTail();
    claimant.closeWindows();
    closed += asker.closeOwnWindows();
    EXPECT_THAT(claimant.shownIds(), IsEmpty());
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed.first()["id"], id);
    const QJsonObject expected = shownHere ? json(R"({"value": "test"})") : QJsonObject();
    EXPECT_EQ(closed.first()["result"], expected);
}

// The server itself holds the window of the request when it is killed.
struct HolderCase
{
    const char *name;
    bool byCaller;
    QList<QJsonObject> results;
};

class ServerHoldingTheWindowKilled : public WidgetServiceTest,
                                     public testing::WithParamInterface<HolderCase>
{
};

TEST_P(ServerHoldingTheWindowKilled, GivesAnEmptyResultOnlyWhereTheResultWasTheRequesters)
{
    configureHost("preloadWebEngine", false);
    HostProcess::installRules(claimantRules);
    HostProcess holder("high");
    Caller asker("asker");
    ShowWidgetArg arg = fileRequest("1");
    arg.handleResultByCaller = GetParam().byCaller;
    const QString id = asker.show(remote, arg);
    ASSERT_TRUE(waitUntil(
        [&] { return !loggedLines().filter("request " + id + " is shown elsewhere").isEmpty(); }));

    holder.kill();
    asker.syncWithServer();
    // Longer than the requester waits for the windows of the others to be announced to a new
    // server before it asks for its own.
    EXPECT_EQ(waitUntil([&] { return !asker.results.isEmpty(); }, 8000),
              !GetParam().results.isEmpty());
    asker.syncWithServer();
    EXPECT_EQ(asker.results, GetParam().results);
    EXPECT_THAT(ProbeWindow::all(), IsEmpty());
}

const HolderCase holderCases[] = {
    {"ForTheRequester", true, {QJsonObject()}},
    {"ForItself", false, {}},
};

INSTANTIATE_TEST_SUITE_P(Results, ServerHoldingTheWindowKilled, testing::ValuesIn(holderCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
