#include "caller.h"
#include "claimant.h"
#include "support/host_process.h"
#include "support/journals.h"

#include <QElapsedTimer>
#include <QJsonDocument>

// A result as a failure shows it: its request's id, and its text.
static void PrintTo(const QPair<QString, QJsonObject> &result, std::ostream *out)
{
    *out << result.first.toStdString() << ' '
         << QJsonDocument(result.second).toJson(QJsonDocument::Compact).toStdString();
}

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

const QJsonObject testResult{{"value", "test"}};
const QJsonObject noResult;

QJsonObject request(int independence, int n, bool byCaller = true)
{
    return {{"type", 1},
            {"remote", true},
            {"independence", independence},
            {"byCaller", byCaller},
            {"args", QJsonObject{{"n", n}}}};
}

// The "closed" events of a process, kept as they come, as id and result.
class Results
{
public:
    explicit Results(HostProcess &host)
        : m_host(host)
    {
    }

    QList<QPair<QString, QJsonObject>> &take()
    {
        for (const QJsonObject &event : m_host.takeEvents("closed"))
            m_taken.append({event["id"].toString(), event["result"].toObject()});
        return m_taken;
    }
    bool comeTo(int count, int limitMs = 15000)
    {
        return waitUntil([&] { return take().size() >= count; }, limitMs);
    }
    // After the process has heard from the server all that it sent before the question.
    QList<QPair<QString, QJsonObject>> &settled()
    {
        m_host.exists(1, true);
        return take();
    }

private:
    HostProcess &m_host;
    QList<QPair<QString, QJsonObject>> m_taken;
};

bool loggedShownElsewhere(const QString &id)
{
    return waitUntil(
        [&] { return !loggedLines().filter("request " + id + " is shown elsewhere").isEmpty(); });
}

class WindowRequests : public WidgetServiceTest
{
protected:
    WindowRequests()
    {
        configureHost("preloadWebEngine", false);
        HostProcess::installRules(claimantRules);
    }

    void startServer() { server.emplace("server"); }

    std::optional<HostProcess> server;
};

// A window that another requester's request takes over: the request it held ends then.
struct TakeOverCase
{
    const char *name;
    int independence;
    bool byCaller;
    // Of the first requester, of the second and of the process that holds the windows.
    QList<QJsonObject> first;
    QList<QJsonObject> second;
    QList<QJsonObject> holder;
};

// The server, the process that shows the requests of "asker", and two askers.
class TwoAskers : public WindowRequests
{
protected:
    // First, so that the server process is the widget server.
    const bool serverStarted = (startServer(), true);
    HostProcess holder{"high"};
    HostProcess first{"asker"};
    HostProcess second{"asker"};
    Results firstResults{first};
    Results secondResults{second};
};

class TakenOverWindow : public TwoAskers, public testing::WithParamInterface<TakeOverCase>
{
};

TEST_P(TakenOverWindow, EndsTheRequestItHeldAndAnswersOnlyTheOneItShows)
{
    const TakeOverCase &road = GetParam();

    const QString firstId = first.show(request(1, 1));
    ASSERT_TRUE(loggedShownElsewhere(firstId)) << logTail();
    const QString secondId = second.show(request(road.independence, 2, road.byCaller));
    ASSERT_TRUE(loggedShownElsewhere(secondId)) << logTail();

    // The earlier request ends as the window takes the later one, before any window closes.
    const bool takenOver = road.independence != 0;
    EXPECT_EQ(firstResults.comeTo(1, 5000), takenOver) << logTail();
    if (takenOver) {
        EXPECT_THAT(firstResults.take(), ElementsAre(qMakePair(firstId, noResult)));
    }

    QList<QJsonObject> held;
    for (const QJsonObject &event : holder.closeOwnWindows()) {
        EXPECT_EQ(event["id"], secondId) << "the holder got the result of another's request";
        held.append(event["result"].toObject());
    }
    EXPECT_EQ(held, road.holder);
    firstResults.comeTo(road.first.size());
    secondResults.comeTo(road.second.size());

    QList<QJsonObject> got;
    for (const auto &result : firstResults.settled())
        got.append(result.second);
    EXPECT_EQ(got, road.first);
    got.clear();
    for (const auto &result : secondResults.settled()) {
        EXPECT_EQ(result.first, secondId);
        got.append(result.second);
    }
    EXPECT_EQ(got, road.second);
}

const TakeOverCase takeOverCases[] = {
    {"ByACallerThatWantsTheResult", 1, true, {noResult}, {testResult}, {}},
    {"ByACallerThatLeavesTheResultToTheHolder", 1, false, {noResult}, {}, {testResult}},
    {"NotByARequestForANewWindow", 0, true, {testResult}, {testResult}, {}},
};

INSTANTIATE_TEST_SUITE_P(Roads, TakenOverWindow, testing::ValuesIn(takeOverCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A window meant to be the only one of its request is never taken over, and one request is in one
// window.
TEST_F(WindowRequests, RequestsForNewWindowsKeepTheirWindowsInTheAskingProcess)
{
    HostProcess host("solo");
    QStringList ids;
    for (const int independence : {0, 0, 1}) {
        QJsonObject local = request(independence, ids.size());
        local["remote"] = false;
        ids.append(host.show(local));
    }
    QStringList closed;
    for (const QJsonObject &event : host.closeOwnWindows()) {
        closed.append(event["id"].toString());
        EXPECT_EQ(event["result"], testResult);
    }
    EXPECT_THAT(closed, UnorderedElementsAre(ids[0], ids[1], ids[2]));
}

TEST_F(TwoAskers, RequestTakenOverInAnotherProcessIsInOneWindowOnly)
{

    const QString alwaysNew = first.show(request(0, 1));
    ASSERT_TRUE(loggedShownElsewhere(alwaysNew)) << logTail();
    const QString reused = first.show(request(1, 2));
    ASSERT_TRUE(loggedShownElsewhere(reused)) << logTail();
    const QString taking = second.show(request(1, 3));
    ASSERT_TRUE(loggedShownElsewhere(taking)) << logTail();
    ASSERT_TRUE(firstResults.comeTo(1, 5000)) << logTail();

    holder.closeOwnWindows();
    firstResults.comeTo(2);
    EXPECT_THAT(firstResults.settled(),
                ElementsAre(qMakePair(reused, noResult), qMakePair(alwaysNew, testResult)));
    EXPECT_THAT(secondResults.settled(), ElementsAre(qMakePair(taking, testResult)));
}

// While the server is stopped, it never confirms the asking proxy: every request is held, and
// shown here once the wait is over.
TEST_F(WindowRequests, EveryRequestHeldForTheServersConfirmationIsShownAndAnswered)
{
    startServer();
    server->suspend();
    Caller asker("solo");
    QStringList ids;
    for (int i = 0; i < 5; ++i)
        ids.append(asker.show(remote, fileRequest(QString::number(i), 0)));

    ASSERT_TRUE(waitUntil([&] { return ProbeWindow::visible().size() == 5; }, 15000))
        << ProbeWindow::visible().size() << " windows\n"
        << logTail();
    asker.closeAllWidgets(local);
    EXPECT_THAT(asker.closedIds, UnorderedElementsAre(ids[0], ids[1], ids[2], ids[3], ids[4]));
    server->resume();
}

// The server is stopped from the grant until after the requester's check for the window: that
// question goes unanswered, which is no answer.
using WindowRequestsOnDesktop = WindowRequests;

TEST_F(WindowRequestsOnDesktop, ServerSilentAtTheCheckAfterAGrantLeavesTheRequestToItsWindow)
{
    startServer();
    Claimant claimant(Claimant::AfterItsGrant);
    HostProcess asker("asker");
    Results results(asker);
    const QString id = asker.show(request(1, 1));
    ASSERT_TRUE(claimant.comesToStop());
    server->suspend();
    claimant.resume();
    ASSERT_TRUE(waitUntil([&] { return claimant.shownIds().contains(id); }));

    // Past the check 20 s after the grant, and the time that its question waits for an answer.
    EXPECT_FALSE(results.comeTo(1, 28000)) << logTail();
    server->resume();
    ASSERT_TRUE(waitUntil([&] { return asker.exists(1, true); })) << logTail();
    claimant.closeWindows();
    ASSERT_TRUE(results.comeTo(1)) << logTail();
    EXPECT_THAT(results.settled(), ElementsAre(qMakePair(id, QJsonObject{{"value", "peer"}})))
        << logTail();
}

// The process that the rules prefer wakes from a freeze with its claim of a request that the
// requester has shown itself meanwhile. The server's wait for that claim's answer is long; when the
// process stops again, the next request's short wait for it must not be held up by that one.
TEST_F(WindowRequestsOnDesktop, LaterRequestIsNotHeldUpByTheLongWaitOfAnEarlierClaim)
{
    startServer();
    HostProcess holder("high");
    HostProcess asker("asker");
    const auto timeToAWindow = [&](int n) {
        QElapsedTimer asked;
        asked.start();
        asker.show(request(2, n));
        EXPECT_TRUE(waitUntil([&] { return asker.exists(1, true); })) << logTail();
        return asked.elapsed();
    };

    holder.suspend();
    // The server gives the stopped process 2 s, and the requester then shows the window itself.
    EXPECT_LT(timeToAWindow(1), 6000);
    QElapsedTimer sinceShown;
    sinceShown.start();
    QTest::qWait(3000);
    holder.resume();
    ASSERT_TRUE(waitUntil([&] { return !loggedLines().filter("claim of").isEmpty(); }))
        << logTail();
    asker.closeOwnWindows();
    EXPECT_TRUE(waitUntil([&] { return !asker.exists(1, true); }));
    QTest::qWait(int(qMax<qint64>(0, 11000 - sinceShown.elapsed())));

    // Stopped again, it gets its 2 s again.
    holder.suspend();
    EXPECT_LT(timeToAWindow(2), 6000) << logTail();
}

// The requester shows its request itself while the server is stopped; once the server answers
// again it knows the window.
TEST_F(WindowRequests, WindowShownWhileTheServerWasAwayIsAnnouncedOnceItAnswers)
{
    startServer();
    server->suspend();
    Caller asker("solo");
    const QString id = asker.show(remote, fileRequest("1"));
    ASSERT_TRUE(
        waitUntil([&] { return ProbeWindow::find(id) && ProbeWindow::find(id)->isVisible(); }));
    server->resume();

    EXPECT_TRUE(waitUntil([&] { return asker.exists(remote); }, 10000)) << logTail();
    HostProcess other("other");
    other.send({{"op", "close"}, {"type", 1}, {"remote", true}});
    EXPECT_TRUE(waitUntil([&] { return !asker.results.isEmpty(); }, 10000)) << logTail();
    EXPECT_THAT(asker.closedIds, ElementsAre(id));
}

// Each road by which the window of a request that another process shows leaves the state of
// holding it: the step is taken once the window is up, and the requester's results are counted
// after the holder, if it is still there, has closed what it still shows.
struct Scene
{
    std::optional<HostProcess> server;
    std::optional<HostProcess> holder;
    std::optional<HostProcess> asker;
};

struct Transition
{
    const char *name;
    bool holderServes;
    void (*step)(Scene &);
    QList<QJsonObject> results;
};

void closeThroughTheServer(HostProcess &asker)
{
    asker.send({{"op", "close"}, {"type", 1}, {"remote", true}});
    asker.exists(1, true);
}

const Transition transitions[] = {
    {"ClosedByItsUser", false, [](Scene &) {}, {testResult}},
    {"ClosedThroughTheServer",
     false,
     [](Scene &scene) { closeThroughTheServer(*scene.asker); },
     {testResult}},
    {"ClosedThroughTheServerWhileItsHolderIsStoppedAndThenKilled",
     false,
     [](Scene &scene) {
         scene.holder->suspend();
         closeThroughTheServer(*scene.asker);
         scene.holder->kill();
     },
     {noResult}},
    {"HolderKilled", false, [](Scene &scene) { scene.holder->kill(); }, {noResult}},
    {"ServerKilledWhileItsHolderIsBusy",
     false,
     [](Scene &scene) {
         scene.holder->suspend();
         scene.server->kill();
         // Longer than the requester takes to find the next server and ask it for a window that
         // the server itself held.
         Results results(*scene.asker);
         EXPECT_FALSE(results.comeTo(1, 9000)) << logTail();
         scene.holder->resume();
         EXPECT_TRUE(waitUntil([&] { return scene.asker->exists(1, true); })) << logTail();
     },
     {testResult}},
    {"HolderEndsItsInput", false, [](Scene &scene) { scene.holder->finish(); }, {testResult}},
    {"ServerThatHoldsItEndsItsInput",
     true,
     [](Scene &scene) { scene.holder->finish(); },
     {testResult}},
};

class WindowStatesOnDesktop : public WindowRequests, public testing::WithParamInterface<Transition>
{
};

TEST_P(WindowStatesOnDesktop, EndTheRequestWithOneResult)
{
    const Transition &transition = GetParam();
    Scene scene;
    if (!transition.holderServes)
        scene.server.emplace("server");
    scene.holder.emplace("high");
    scene.asker.emplace("asker");
    Results results(*scene.asker);
    const QString id = scene.asker->show(request(1, 1));
    ASSERT_TRUE(loggedShownElsewhere(id)) << logTail();

    transition.step(scene);
    if (scene.holder->process().state() == QProcess::Running)
        scene.holder->closeOwnWindows();
    ASSERT_TRUE(results.comeTo(transition.results.size(), 30000)) << logTail();
    QList<QJsonObject> got;
    for (const auto &result : results.settled()) {
        EXPECT_EQ(result.first, id);
        got.append(result.second);
    }
    EXPECT_EQ(got, transition.results);
    EXPECT_THAT(loggedLines().filter("kept until there is a server"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Roads, WindowStatesOnDesktop, testing::ValuesIn(transitions),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
