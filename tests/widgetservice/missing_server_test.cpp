/*
 * Checks what becomes of requests, closes and close results while no widget server answers. The
 * tests bring this about by suspending the serving process, by winning the election without ever
 * listening, or by listening on the server's socket and then dropping it. Resigning the election
 * lets a real server arise, and the tests then wait for what was held back to arrive. The last
 * test covers the election's serial number alone.
 */
#include "caller.h"
#include "raw_peer.h"
#include "support/host_process.h"
#include "support/journals.h"
#include "support/widget_server.h"
#include "widgetservice/ipc/server_election.h"

#include <pelo/settings.h>

#include <QLocalServer>

using testing::ElementsAre;

namespace {

using MissingServer = WidgetServiceTest;

TEST_F(MissingServer, StoppedServerLeavesTheWindowToTheRequesterEvenWithoutItsParent)
{
    configureHost("preloadWebEngine", false);
    HostProcess server;
    Caller caller;
    // The connection must stand before the server is suspended, so that the request goes to a
    // server that is there but silent.
    caller.syncWithServer();
    server.suspend();

    auto parent = std::make_unique<QWidget>();
    QObject receiver;
    ShowWidgetArg arg = fileRequest("1");
    // The button is a child of the parent and dies with it below, while the receiver lives on. The
    // pending request must then yield null for the first and the same pointer for the second.
    arg.extMap = {{"shareButtonWidget", QVariant::fromValue(new QWidget(parent.get()))},
                  {"receiverObject", QVariant::fromValue(&receiver)}};
    QElapsedTimer waited;
    waited.start();
    const QString id = caller.showWidget(parent.get(), remote, arg);
    parent.reset();

    ASSERT_TRUE(waitUntil([&] { return ProbeWindow::find(id); }));
    // The requester gives the server about five seconds before it opens the window itself; 4900
    // leaves room for a timer that fires slightly early.
    EXPECT_GE(waited.elapsed(), 4900);
    EXPECT_TRUE(ProbeWindow::find(id)->isVisible());
    const QVariantMap extMap = ProbeWindow::find(id)->getWidgetProperty().ExtMap;
    EXPECT_EQ(extMap["shareButtonWidget"].value<QWidget *>(), nullptr);
    EXPECT_EQ(extMap["receiverObject"].value<QObject *>(), &receiver);
}

TEST_F(MissingServer, HeldRequestOpensHereAndIsAnnouncedOnceThereIsAServer)
{
    // While this object holds the election, no other can win it, and nobody listens on the socket.
    ServerElection winnerThatNeverListens("KNuvCloudWidgets");
    ASSERT_TRUE(winnerThatNeverListens.tryBecomeServer());

    Caller caller;
    const QString id = caller.show(remote, fileRequest("1"));
    caller.show(local, fileRequest("2", 2, sendFileType));
    QStringList completed;
    // Two closes of the same type are held at once. The second replaces the first, so only
    // "latest" is ever completed.
    caller.closeWidget(sendFileType, remote, [&] { completed.append("replaced"); });
    caller.closeWidget(sendFileType, remote, [&] { completed.append("latest"); });
    ASSERT_TRUE(waitUntil([&] { return ProbeWindow::find(id); }));
    // The window is open here, but there is no server yet that could know of it.
    EXPECT_FALSE(caller.exists(remote));
    EXPECT_EQ(widgetServer::listenerCount(), 0);

    winnerThatNeverListens.resign();
    ASSERT_TRUE(waitUntil([&] { return !completed.isEmpty() && !caller.results.isEmpty(); }));
    EXPECT_THAT(completed, ElementsAre("latest"));
    EXPECT_THAT(caller.results, ElementsAre(json(R"({"fileId": "2"})")));
    // The close took only the window of file "2"; the one of file "1" is still open and has been
    // announced to the new server.
    EXPECT_TRUE(caller.exists(remote));
}

TEST_F(MissingServer, HeldRequestSurvivesADisconnect)
{
    ServerElection election("KNuvCloudWidgets");
    ASSERT_TRUE(election.tryBecomeServer());
    // Accepts connections on the real socket path but never answers.
    auto server = std::make_unique<QLocalServer>();
    ASSERT_TRUE(server->listen(widgetServer::socketPath()));

    Caller caller;
    const QString id = caller.show(remote, fileRequest("1"));
    // The proxy must have connected, or dropping the server would not be a disconnect.
    ASSERT_TRUE(waitUntil([&] { return server->hasPendingConnections(); }));
    server.reset();
    election.resign();

    ASSERT_TRUE(waitUntil([&] { return ProbeWindow::find(id); }));
    EXPECT_TRUE(waitUntil([&] { return caller.exists(remote); }));
}

TEST_F(MissingServer, CloseOfAllWindowsWaitsForAServer)
{
    ServerElection winnerThatNeverListens("KNuvCloudWidgets");
    ASSERT_TRUE(winnerThatNeverListens.tryBecomeServer());
    Caller caller;
    const QPointer<ProbeWindow> window = ProbeWindow::find(caller.show(local, fileRequest("1")));
    ASSERT_TRUE(window);
    caller.closeAllWidgets(remote);
    processPendingEvents();
    // The close of all windows is held too, and is not carried out here in the meantime.
    ASSERT_TRUE(window);

    winnerThatNeverListens.resign();
    EXPECT_TRUE(waitUntil([&] { return !window; }));
    EXPECT_THAT(caller.results, ElementsAre(json(R"({"fileId": "1"})")));
}

// The server dies after this process has sent it a close result, and before it has answered.
TEST_F(MissingServer, CloseResultThatNoServerTookWaitsForTheNextAndForItsProxy)
{
    ServerElection election("KNuvCloudWidgets");
    ASSERT_TRUE(election.tryBecomeServer());
    auto server = std::make_unique<QLocalServer>();
    ASSERT_TRUE(server->listen(widgetServer::socketPath()));
    Caller caller;
    ASSERT_TRUE(waitUntil([&] { return server->hasPendingConnections(); }));
    // The server object owns this socket, so the reference is invalid after server.reset().
    QLocalSocket &client = *server->nextPendingConnection();

    // The window belongs to this process's proxy, but its result is due to the proxy "peer", which
    // nobody has registered yet.
    QJsonObject request = json(R"({"WidgetProperty_WidgetId": "w1",
        "WidgetProperty_CallerId": "peer", "WidgetProperty_WidgetType": 1,
        "WidgetProperty_HandleResultByCaller": true, "WidgetProperty_WidgetArgs": {"n": 1}})");
    request.insert("WidgetProperty_OwnerId", caller.getProxyId());
    client.write(RawPeer::taskFrame("show", "TaskType_NotifyClientShowWidget",
                                    QJsonObject{{"showWidgetProperty", request}}));
    // The test plays the server and grants the claim, after which the window opens.
    RawPeer::grantClaim(client);
    ASSERT_TRUE(waitUntil([] { return ProbeWindow::find("w1"); }));
    ProbeWindow::find("w1")->close();
    QJsonObject sent;
    // Other messages may come first and are skipped.
    while (sent["IpcTask_TaskType"] != "TaskType_NotifyWidgetCloseResult")
        sent = RawPeer::receive(client);
    server.reset();
    election.resign();

    // This process is the next server, and learns of the proxy only later.
    ASSERT_TRUE(waitUntil(
        [] { return loggedLines().filter("kept until proxy peer registers").size() == 1; }));
    RawPeer peer;
    peer.socket.write(RawPeer::taskFrame("r", "TaskType_RegisterProxyProperty",
                                         QJsonObject{{"proxyId", "peer"}}));
    // The registration releases the kept result, which arrives ahead of the answer to the
    // registration itself.
    EXPECT_EQ(peer.receive()["IpcTask_ParamsObj"], json(R"({"fromClient": false, "proxyId": "peer",
        "widgetType": 1, "widgetId": "w1", "argsObj": {"n": 1}, "resultObj": {"n": 1}})"));
    EXPECT_EQ(peer.receive()["IpcTask_TaskId"], "r");
}

TEST(Election, SerialIsAdvancedOnceAdoptedByOthersAndGivenUpAfterFiveTimes)
{
    ServerElection first("Name"), second("Name");
    first.updateSerialNum(true);
    // The first object has already advanced the stored serial to 1. The second, still behind,
    // adopts that value instead of advancing it to 2.
    second.updateSerialNum(true);
    EXPECT_EQ(first.getServerKey(), "_#_Name_#__#_SERVER_KEY_1_#_");
    EXPECT_EQ(second.getServerKey(), first.getServerKey());
    EXPECT_EQ(pelo::KNUVCloudSettings().value(
                  "KNuvCloudIpcServer_Name/KNuvCloudIpcServerKeySerialNum_Name"),
              1);

    // Four more updates make five for this object, and the serial is back at 0.
    for (int rotation = 2; rotation <= 5; ++rotation)
        first.updateSerialNum(true);
    EXPECT_EQ(first.getServerKey(), "_#_Name_#__#_SERVER_KEY_0_#_");
    // The sixth update gives up: the key becomes empty, and an update with false does not bring it
    // back.
    first.updateSerialNum(true);
    first.updateSerialNum(false);
    EXPECT_EQ(first.getServerKey(), "");
}

} // namespace
