/*
 * Starts several host processes, sends them requests for windows, and checks that each window
 * comes up in the right process and its result reaches the right requester. A test drives a host
 * by commands and reads back its events. Where no event tells how far things have come, it polls
 * the window state, the server's pid or the log. The later tests stop, kill and resume processes
 * at chosen moments, so the order of these steps is what makes each case. One process at a time
 * should act as the server, and the rest must agree on a new one when it goes.
 */
#include "support/fixture.h"
#include "support/host_process.h"
#include "support/journals.h"
#include "support/widget_server.h"

#include <desktop/file_lock.h>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSystemSemaphore>

#include <list>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

// The whole object is compared, so a missing or extra key fails a test. Pass an empty result for a
// request that another one took over; the default is what a window closed by the "close" command
// gives.
QJsonObject closedEvent(const QString &id, const QJsonObject &result = {{"value", "test"}})
{
    return {{"event", "closed"}, {"type", 1}, {"id", id}, {"result", result}};
}

// Requests with the same fileId meet in one window, and those with different ones get a window
// each, since "fields" names fileId as the argument to compare.
QJsonObject fileRequest(const QString &fileId, bool remote = true)
{
    return {{"type", 1},
            {"remote", remote},
            {"independence", 2},
            {"args", QJsonObject{{"fileId", fileId}}},
            {"fields", QJsonArray{"fileId"}}};
}

// With false, exists() looks only at the host's own windows; with true it also finds those of
// other processes.
bool comesToShowAWindow(HostProcess &host)
{
    return waitUntil([&] { return host.exists(1, false); });
}

// The window holds one request at a time: the first ends as the second takes it over.
TEST(WidgetService, SecondRequestReusesTheWindowAndGetsTheResult)
{
    HostProcess host;
    const QString firstId = host.show({{"type", 1}});
    const QString secondId = host.show({{"type", 1}});
    EXPECT_THAT(host.closeOwnWindows(),
                ElementsAre(closedEvent(firstId, {}), closedEvent(secondId)));
    EXPECT_THAT(pelo::profile::records("plugins"), SizeIs(1));
}

TEST(WidgetService, ModalRequestReturnsTheResultAsText)
{
    HostProcess host;
    host.send({{"op", "show"}, {"type", 1}, {"modality", 1}});
    // Sent before any event is read: the modal request answers only once its window has closed, so
    // waiting for "shown" first would wait in vain.
    host.send({{"op", "close"}, {"type", 1}});
    EXPECT_EQ(host.takeEvent("shown")["id"], R"({"value":"test"})");
    // The answer is the result: no "closed" event comes for the same window.
    EXPECT_THAT(host.closeOwnWindows(), IsEmpty());
}

TEST(WidgetService, OneWindowForEachFileThroughAnotherProcess)
{
    HostProcess server, host;
    const QString taken = host.show(fileRequest("1"));
    const QString second = host.show(fileRequest("2"));
    // File 1 again: this takes over the window of the first request, which therefore ends with an
    // empty result, while the window of file 2 is left alone.
    const QString first = host.show(fileRequest("1"));
    ASSERT_TRUE(host.exists(1, true));
    EXPECT_EQ(host.takeEvent("closed"), closedEvent(taken, {}));

    // One remote close ends both windows. Their results come in the order of the requests they
    // hold now: file 2, then the second request for file 1.
    server.send({{"op", "close"}, {"type", 1}, {"remote", true}});
    EXPECT_EQ(host.takeEvent("closed"), closedEvent(second));
    EXPECT_EQ(host.takeEvent("closed"), closedEvent(first));
    EXPECT_THAT(host.closeOwnWindows(), IsEmpty());
}

TEST(WidgetService, RulesSendARequestToTheHigherProcessUnlessItIsStopped)
{
    HostProcess::installRules("[KNuvCloudWidgetType_TestWindow]\n"
                              "A\\level=10\nA\\allowShowOuterWidget=true\n"
                              "B\\level=20\nB\\allowShowWidgetByOuter=true\n");
    HostProcess a("A"), b("B");
    // B shows the window both times; byCaller decides who hears of its end: A when true, B when
    // false.
    for (const bool byCaller : {false, true}) {
        const QString id = a.show({{"type", 1}, {"remote", true}, {"byCaller", byCaller}});
        ASSERT_TRUE(comesToShowAWindow(b));
        b.send({{"op", "closeAll"}});
        EXPECT_EQ((byCaller ? a : b).takeEvent("closed"), closedEvent(id));
    }

    // B still ranks higher but can't answer, so the request has to fall back to A.
    b.suspend();
    const QString id = a.show(fileRequest("1"));
    ASSERT_TRUE(comesToShowAWindow(a));
    EXPECT_THAT(a.closeOwnWindows(), testing::Contains(closedEvent(id)));
    b.kill();
}

// Searches everything logged so far, so a line from an earlier step counts too. To wait for a
// repeated message, count the lines instead.
bool logged(const QString &text)
{
    const QStringList lines = loggedLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString &line) { return line.contains(text); });
}

// S is the server. B ranks above A, so a window that A asks for is shown by B, and its result goes
// to A.
class ServerReplaced
{
protected:
    // Returns a value only so that a member's initializer can call it, ahead of the processes
    // declared below that member.
    static bool installRules()
    {
        configureHost("preloadWebEngine", false);
        QByteArray rules;
        for (const char *type : {"TestWindow", "ShareWindow"}) {
            rules += QByteArray("[KNuvCloudWidgetType_") + type + "]\n"
                + "A\\level=10\nA\\allowShowOuterWidget=true\n"
                + "B\\level=20\nB\\allowShowWidgetByOuter=true\n";
        }
        HostProcess::installRules(rules);
        return true;
    }

    QJsonObject request(int type) const
    {
        QJsonObject request{{"type", type}, {"remote", true}, {"byCaller", true}};
        if (type == 2) {
            request.insert("ext",
                           QJsonObject{{"pageType", "Page_OpenShare"},
                                       {"opSource", "startpage"},
                                       {"showCollaborationWeb", true},
                                       {"fileName", "plan.docx"},
                                       {"localPath", document},
                                       {"filePath", document}});
        }
        return request;
    }

    // The window that A asks for next comes up in B.
    QString showInB(int type)
    {
        // EXPECT, not ASSERT, because a fatal assertion can't be used in a function that returns a
        // value. A test goes on after a failure here.
        const QString id = a.show(request(type));
        EXPECT_TRUE(waitUntil([&] { return b.exists(type, false); }, 60000));
        return id;
    }

    // What A has received of a window's result, once a later window has taken the same road.
    QList<QJsonObject> closedAfterAnotherRound(int type)
    {
        // A second copy of an earlier result would arrive before or along with this later one. If
        // it comes before, the id check fails; if after, it is among the events returned.
        const QString later = showInB(type);
        b.send({{"op", "close"}, {"type", type}});
        EXPECT_EQ(a.takeEvent("closed")["id"], later);
        return a.takeEvents("closed");
    }

    // Before the processes start, since each reads the rules when it starts.
    const bool rulesInstalled = installRules();
    const QString document = writeFile("documents/plan.docx");
    // Members start in the order of declaration, so this host is up first and becomes the server
    // that A and B find. The tests check that by its pid before they rely on it.
    HostProcess server;
    HostProcess a{"A"};
    HostProcess b{"B"};
};

struct ClosingCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    int type;
    // Before any process has reached the new server, and before that server knows A.
    bool atOnce;
};

class WindowClosedWhileTheServerIsReplaced : public ServerReplaced,
                                             public testing::TestWithParam<ClosingCase>
{
};

TEST_P(WindowClosedWhileTheServerIsReplaced, ResultReachesTheRequesterOnce)
{
    const int type = GetParam().type;
    ASSERT_EQ(widgetServer::pid(), server.pid());
    const QString id = showInB(type);

    if (GetParam().atOnce) {
        a.suspend();
        b.suspend();
        // B is stopped, so the command waits until B resumes, and by then the server is dead.
        b.send({{"op", "close"}, {"type", type}});
        server.kill();
        b.resume();
        // A stays stopped until B has had to keep the result; otherwise A could be reachable in
        // time and the case would not arise.
        ASSERT_TRUE(waitUntil([&] { return logged("kept until proxy"); }, 60000));
        a.resume();
    } else {
        server.kill();
        // A can see B's window only through a server, so this proves that a new one is elected and
        // knows of the window.
        ASSERT_TRUE(waitUntil([&] { return a.exists(type, true); }, 60000));
        b.send({{"op", "close"}, {"type", type}});
    }

    const QJsonObject closed = a.takeEvent("closed");
    EXPECT_EQ(closed["id"], id);
    EXPECT_EQ(closed["type"], type);
    EXPECT_THAT(closedAfterAnotherRound(type), IsEmpty());
    // B showed the window, but the request was byCaller, so B itself must get no result.
    EXPECT_THAT(b.takeEvents("closed"), IsEmpty());
}

const ClosingCase closingCases[] = {
    {"TestWindowAtOnce", 1, true},
    {"TestWindowAfterTheElection", 1, false},
    {"ShareWindowAtOnce", 2, true},
    {"ShareWindowAfterTheElection", 2, false},
};

INSTANTIATE_TEST_SUITE_P(AnyWindow, WindowClosedWhileTheServerIsReplaced,
                         testing::ValuesIn(closingCases),
                         [](const auto &info) { return std::string(info.param.name); });

class ResultKeptByADyingServer : public ServerReplaced, public testing::Test
{
protected:
    // A member of the derived class, so it starts after the server, A and B. With those two
    // stopped, it is the only one left to take over when the server is killed.
    HostProcess spare;
};

TEST_F(ResultKeptByADyingServer, GoesToTheServerAfterIt)
{
    ASSERT_EQ(widgetServer::pid(), server.pid());
    const QString id = showInB(1);
    a.suspend();
    b.suspend();
    server.kill();
    ASSERT_TRUE(waitUntil([&] { return widgetServer::pid() == spare.pid(); }));

    b.send({{"op", "close"}, {"type", 1}});
    b.resume();
    ASSERT_TRUE(waitUntil([&] { return logged("kept until proxy"); }, 60000));
    spare.kill();
    // The first such line is still in the log, so only a count of two shows that the result was
    // kept again after the second server died.
    ASSERT_TRUE(
        waitUntil([&] { return loggedLines().filter("kept until proxy").size() == 2; }, 60000));
    a.resume();

    EXPECT_EQ(a.takeEvent("closed"), closedEvent(id));
    EXPECT_THAT(closedAfterAnotherRound(1), IsEmpty());
}

// B is stopped, so A's request is still on its way to B when the server dies, and A gets no answer.
class RequestPassedOnBeforeTheServerDied : public ServerReplaced, public testing::Test
{
};

TEST_F(RequestPassedOnBeforeTheServerDied, IsShownOnceByTheProcessThatGotIt)
{
    ASSERT_EQ(widgetServer::pid(), server.pid());
    b.suspend();
    const QString id = a.show(request(1));
    // Killing the server any earlier could lose the request before it was sent on to B, which is
    // another case.
    ASSERT_TRUE(waitUntil([&] { return logged("passed on " + id); }));
    server.kill();
    b.resume();
    ASSERT_TRUE(waitUntil([&] { return b.exists(1, false); }));

    // A gives up on the dead server's answer, and must then learn that B has the window.
    ASSERT_TRUE(
        waitUntil([&] { return logged("shown elsewhere " + id) || a.exists(1, false); }, 60000));
    // The wait above ends on either outcome, so a wrong second window fails here at once and not
    // by a timeout.
    EXPECT_FALSE(a.exists(1, false));
    b.send({{"op", "close"}, {"type", 1}});
    EXPECT_EQ(a.takeEvent("closed"), closedEvent(id));
    EXPECT_THAT(a.closeOwnWindows(), IsEmpty());
}

TEST_F(RequestPassedOnBeforeTheServerDied, IsShownByTheRequesterWhenNobodyGotIt)
{
    ASSERT_EQ(widgetServer::pid(), server.pid());
    b.suspend();
    const QString id = a.show(request(1));
    ASSERT_TRUE(waitUntil([&] { return logged("passed on " + id); }));
    server.kill();
    // B dies without having run since the request was sent, so it can't have shown it, and A must
    // do so itself.
    b.kill();

    ASSERT_TRUE(waitUntil([&] { return a.exists(1, false); }, 60000));
    EXPECT_THAT(a.closeOwnWindows(), ElementsAre(closedEvent(id)));
}

TEST_F(RequestPassedOnBeforeTheServerDied, IsNotShownAgainByAProcessThatGetsItTooLate)
{
    ASSERT_EQ(widgetServer::pid(), server.pid());
    b.suspend();
    const QString id = a.show(request(1));
    ASSERT_TRUE(waitUntil([&] { return logged("passed on " + id); }));
    server.kill();
    ASSERT_TRUE(waitUntil([&] { return a.exists(1, false); }, 60000));

    // B now finds the old request waiting, though A has already shown the window. B must ask
    // before it shows anything.
    b.resume();
    ASSERT_TRUE(waitUntil([&] { return logged("shown elsewhere " + id) || b.exists(1, false); }));
    EXPECT_FALSE(b.exists(1, false));
    EXPECT_THAT(a.closeOwnWindows(), ElementsAre(closedEvent(id)));
}

class ServerElection : public testing::Test
{
protected:
    ServerElection() { configureHost("preloadWebEngine", false); }

    // Starts all the hosts before waiting for any, so that they compete in the election. Call it
    // with an empty list, as it awaits a "ready" event from every host in it.
    void startTogether(int count)
    {
        for (int i = 0; i < count; ++i)
            hosts.emplace_back("", HostProcess::DontWait);
        for (HostProcess &host : hosts)
            host.takeEvent("ready");
    }

    // Gives end() when the server is none of these hosts. Erasing or using that would be
    // undefined, so wait for comesToHaveOneServer() first.
    auto server()
    {
        return std::find_if(hosts.begin(), hosts.end(),
                            [pid = widgetServer::pid()](auto &host) { return host.pid() == pid; });
    }

    bool comesToHaveOneServer()
    {
        return waitUntil(
            [this] { return server() != hosts.end() && widgetServer::listenerCount() == 1; });
    }

    // A list, since references to hosts must stay valid while others are added or erased.
    std::list<HostProcess> hosts;
};

TEST_F(ServerElection, SurvivorsElectOneServerAndAnnounceTheirWindows)
{
    startTogether(3);
    QMap<qint64, QString> windowIds;
    for (HostProcess &host : hosts) {
        // The pid serves as the file id, so no host's request takes over the window of another.
        windowIds[host.pid()] = host.show(fileRequest(QString::number(host.pid())));
        ASSERT_TRUE(comesToShowAWindow(host));
    }
    // Two rounds take three hosts down to one, whose window has then outlived two servers.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(comesToHaveOneServer());
        const auto victim = server();
        victim->kill();
        hosts.erase(victim);
    }

    HostProcess &survivor = hosts.front();
    HostProcess &newcomer = hosts.emplace_back();
    // The newcomer has shown nothing, so what it sees can only be the survivor's window, announced
    // to the newly elected server.
    ASSERT_TRUE(waitUntil([&] { return newcomer.exists(1, true); }));
    EXPECT_TRUE(comesToHaveOneServer());
    newcomer.send({{"op", "close"}, {"type", 1}, {"remote", true}});
    EXPECT_EQ(survivor.takeEvent("closed"), closedEvent(windowIds[survivor.pid()]));
}

TEST_F(ServerElection, ServerThatQuitsOrIsKilledLastLeavesTheWayFree)
{
    startTogether(3);
    ASSERT_TRUE(comesToHaveOneServer());
    hosts.erase(server());
    ASSERT_TRUE(comesToHaveOneServer());

    for (HostProcess &host : hosts)
        host.kill();
    hosts.clear();
    startTogether(1);
    EXPECT_EQ(widgetServer::pid(), hosts.front().pid());
}

// Qt keeps a system semaphore's key file in the shared temporary folder, and opens one that is
// there already without setting its count. Anyone could make that one first, with nothing to take.
TEST_F(ServerElection, SemaphoreThatAnotherMadeFirstLeavesTheHostReadyAndAnswering)
{
    // Made with a count of 0, so a host that waited on it without a limit would never become
    // ready. That startTogether() returns is the check itself.
    QSystemSemaphore madeFirst("_#_SERVER_SYSTEM_SEMAPHORE_KEY_#_" + pelo::profile::key(), 0,
                               QSystemSemaphore::Create);
    ASSERT_EQ(madeFirst.error(), QSystemSemaphore::NoError);

    startTogether(1);
    hosts.front().terminate();
}

TEST_F(ServerElection, LockThatAStuckProcessHoldsIsWaitedForOnlyAWhile)
{
    desktop::FileLock stuck(pelo::profile::runtimePath("_#_SERVER_SYSTEM_SEMAPHORE_KEY_#_"));
    ASSERT_TRUE(stuck.tryLock(desktop::FileLock::Exclusive));

    startTogether(1);
    EXPECT_TRUE(comesToHaveOneServer());
    EXPECT_THAT(loggedLines().filter("electing without it"), testing::Not(testing::IsEmpty()));
    hosts.front().terminate();
}

// This process stands for a winner that stopped before it listened: it holds the election's lock
// and the marker, and nothing answers on the server's path. The host elects again and again.
TEST_F(ServerElection, HostAnswersItsOwnCallsAtOnceWhileTheWinnerIsStoppedBeforeItListens)
{
    desktop::FileLock lock(pelo::profile::runtimePath("_#_SERVER_SYSTEM_SEMAPHORE_KEY_#_"));
    desktop::FileLock marker(
        pelo::profile::runtimePath("_#_KNuvCloudWidgets_#__#_SERVER_SHARE_MEMORY_KEY_0_#_"));
    ASSERT_TRUE(lock.tryLock(desktop::FileLock::Exclusive));
    ASSERT_TRUE(marker.tryLock(desktop::FileLock::Exclusive));

    HostProcess &host = hosts.emplace_back("", HostProcess::DontWait);
    // The first answer comes only after start-up, so it is fetched before the timing begins.
    host.exists(1, false);
    // Longer than an election that waits out the lock, and the next one that the watchdog starts.
    QElapsedTimer watching;
    watching.start();
    qint64 slowest = 0;
    while (watching.elapsed() < 8000) {
        QElapsedTimer call;
        call.start();
        host.exists(1, false);
        slowest = std::max(slowest, call.elapsed());
    }
    // In milliseconds. An election that blocked the host's event loop would show up as one slow
    // call among these.
    EXPECT_LT(slowest, 100);
    EXPECT_THAT(loggedLines().filter("electing without it"), SizeIs(testing::Ge(2)));
}

// A server of another build, or one whose lock file a cleaner has removed: it answers on the
// server's path and holds no lock.
TEST_F(ServerElection, HostJoinsAServerThatAnswersOnItsPathAndDoesNotListenBesideIt)
{
    QLocalServer other;
    ASSERT_TRUE(other.listen(widgetServer::socketPath()));

    // Not waited for: this thread has to go on and accept the host's connection in the loop below.
    hosts.emplace_back("", HostProcess::DontWait);
    QList<QLocalSocket *> clients;
    ASSERT_TRUE(waitUntil([&] {
        while (QLocalSocket *client = other.nextPendingConnection())
            clients.append(client);
        // A connection that was only opened to probe the path doesn't count: the host must stay
        // connected and have sent something.
        return std::any_of(clients.begin(), clients.end(), [](QLocalSocket *client) {
            return client->state() == QLocalSocket::ConnectedState && client->bytesAvailable() > 0;
        });
    }));
    // The one listener is this test's own server, so the host has added none.
    EXPECT_EQ(widgetServer::listenerCount(), 1);
    EXPECT_THAT(loggedLines().filter("another server answers on"), testing::Not(IsEmpty()));
}

} // namespace
