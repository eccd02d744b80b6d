#include "support/fixture.h"
#include "support/host_process.h"
#include "support/widget_server.h"

#include <list>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

QJsonObject closedEvent(const QString &id)
{
    return {{"event", "closed"}, {"type", 1}, {"id", id}, {"result", json(R"({"value": "test"})")}};
}

QJsonObject fileRequest(const QString &fileId, bool remote = true)
{
    return {{"type", 1},
            {"remote", remote},
            {"independence", 2},
            {"args", QJsonObject{{"fileId", fileId}}},
            {"fields", QJsonArray{"fileId"}}};
}

bool comesToShowAWindow(HostProcess &host)
{
    return waitUntil([&] { return host.exists(1, false); });
}

TEST(WidgetService, SecondRequestReusesTheWindowAndGetsTheResult)
{
    HostProcess host;
    host.show({{"type", 1}});
    const QString secondId = host.show({{"type", 1}});
    EXPECT_THAT(host.closeOwnWindows(), ElementsAre(closedEvent(secondId)));
    EXPECT_THAT(pelo::profile::records("plugins"), SizeIs(1));
}

TEST(WidgetService, ModalRequestReturnsTheResultAsText)
{
    HostProcess host;
    host.send({{"op", "show"}, {"type", 1}, {"modality", 1}});
    host.send({{"op", "close"}, {"type", 1}});
    EXPECT_EQ(host.takeEvent("shown")["id"], R"({"value":"test"})");
}

TEST(WidgetService, OneWindowForEachFileThroughAnotherProcess)
{
    HostProcess server, host;
    host.show(fileRequest("1"));
    const QString second = host.show(fileRequest("2"));
    const QString first = host.show(fileRequest("1"));
    ASSERT_TRUE(host.exists(1, true));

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
    for (const bool byCaller : {false, true}) {
        const QString id = a.show({{"type", 1}, {"remote", true}, {"byCaller", byCaller}});
        ASSERT_TRUE(comesToShowAWindow(b));
        b.send({{"op", "closeAll"}});
        EXPECT_EQ((byCaller ? a : b).takeEvent("closed"), closedEvent(id));
    }

    b.suspend();
    const QString id = a.show(fileRequest("1"));
    ASSERT_TRUE(comesToShowAWindow(a));
    EXPECT_THAT(a.closeOwnWindows(), testing::Contains(closedEvent(id)));
    b.kill();
}

class ServerElection : public testing::Test
{
protected:
    ServerElection() { configureHost("preloadWebEngine", false); }

    void startTogether(int count)
    {
        for (int i = 0; i < count; ++i)
            hosts.emplace_back("", HostProcess::DontWait);
        for (HostProcess &host : hosts)
            host.takeEvent("ready");
    }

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

    std::list<HostProcess> hosts;
};

TEST_F(ServerElection, SurvivorsElectOneServerAndAnnounceTheirWindows)
{
    startTogether(3);
    QMap<qint64, QString> windowIds;
    for (HostProcess &host : hosts) {
        windowIds[host.pid()] = host.show(fileRequest(QString::number(host.pid())));
        ASSERT_TRUE(comesToShowAWindow(host));
    }
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(comesToHaveOneServer());
        const auto victim = server();
        victim->kill();
        hosts.erase(victim);
    }

    HostProcess &survivor = hosts.front();
    HostProcess &newcomer = hosts.emplace_back();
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

} // namespace
