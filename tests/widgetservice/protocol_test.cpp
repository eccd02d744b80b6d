/*
 * Sends hand-made frames to the widget server and compares the JSON that comes back with literals.
 * The server runs in this same process, so replies are awaited with waitUntil or receive(), not
 * with a blocking read. A Caller plays the ordinary client beside the raw peer: a test typically
 * sets up a window or a record through one of them and looks at it through the other. The peer has
 * no proxy until it sends RegisterProxyProperty, and several outcomes here depend on whether it
 * has done so.
 */
#include "caller.h"
#include "raw_peer.h"

#include <QJsonDocument>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// This process is the server.
class Protocol : public WidgetServiceTest
{
protected:
    Protocol() { caller.syncWithServer(); }

    // Declared before the peer, whose constructor connects at once, so the caller already exists
    // by then.
    Caller caller;
    RawPeer peer;
};

// The owner and the caller are both "peer", so the peer asks for its own window. The same record
// serves as a request, as the announcement of a shown window and as the expected content of a
// notice, so a changed field changes all three. Its fileId "1" equals that of fileRequest("1").
QJsonObject peerRequest()
{
    return json(R"({
        "WidgetProperty_WidgetId": "w1", "WidgetProperty_OwnerId": "peer",
        "WidgetProperty_CallerId": "peer", "WidgetProperty_WidgetType": 1,
        "WidgetProperty_WidgetModality": 2, "WidgetProperty_WidgetIndependenceMode": 2,
        "WidgetProperty_HandleResultByCaller": true, "WidgetProperty_WidgetArgs": {"fileId": "1"},
        "WidgetProperty_WidgetCharacteristicFieldList": ["fileId"],
        "WidgetProperty_ExtMap": {"source": "menu"}})");
}

TEST_F(Protocol, FrameWrittenByteByByteIsAnswered)
{
    // The open window of type 1 is what makes the answer true; the same question in
    // TasksWithBadParametersAreAnsweredFalse finds none and gets false.
    caller.open(fileRequest("1"));
    for (const char byte : RawPeer::taskFrame("t1", "TaskType_GetIsExistWidget", 1)) {
        // Flushing and running the events after each byte lets the server meet the frame in
        // pieces, even with its four-byte length cut apart.
        peer.socket.putChar(byte);
        peer.socket.flush();
        processPendingEvents();
    }
    EXPECT_EQ(peer.receive(), json(R"({"IpcTask_TaskId": "t1", "IpcTask_ResultOk": true,
        "IpcTask_TaskType": "TaskType_InvokeResult", "IpcTask_ResultObj": {"exist": true}})"));
}

TEST_F(Protocol, GarbageIsDroppedAndTheNextMessageServed)
{
    // frame() adds the outer base64 itself, so the defects lie one layer further in: bytes that
    // are no base64, an empty message, an array where an object belongs, and a real task whose id
    // is empty.
    peer.socket.write(RawPeer::frame("\xff not base64") + RawPeer::frame({})
                      + RawPeer::frame(QByteArray("[1]").toBase64())
                      + RawPeer::taskFrame("", "TaskType_CloseAllWidget", {}));
    // Beside names that differ from a task's only in case or are no names at all, this sends types
    // that answer or report instead of asking, with no request waiting for them.
    for (const char *type : {"TaskType_None", "TaskType_Invalid", "tasktype_closeallwidget", "5",
                             "TaskType_InvokeResult", "TaskType_ReportAlive"}) {
        peer.socket.write(RawPeer::taskFrame("dropped", type, {}));
    }
    // call() returns the first message that is neither a claim nor an alive report, so an answer
    // to one of the frames above would show up here with the id "dropped" or an empty one.
    EXPECT_EQ(peer.call("CloseAllWidget", {})["IpcTask_TaskId"], "task");
}

TEST_F(Protocol, OversizedFrameEndsOnlyItsConnection)
{
    // Only a big-endian length is sent: 0x04000001 is 67108865, one byte more than 64 MiB. The
    // connection has to end on the announced size, since no body follows.
    peer.socket.write(QByteArray::fromHex("04000001"));
    EXPECT_TRUE(waitUntil([&] { return peer.socket.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_TRUE(RawPeer().succeeds("CloseAllWidget", {}));
}

TEST_F(Protocol, TasksWithBadParametersAreAnsweredFalse)
{
    // Nobody has registered "peer" in this test, and that alone fails RegisterExistWidgets:
    // PeerGetsItsOwnRecordBackInTheCloseNotice sends the same array after registering and
    // succeeds. GetIsExistWidget is well formed, but no window is open.
    const std::pair<const char *, QJsonValue> tasks[] = {
        {"RegisterProxyProperty", json(R"({"proxyId": ""})")},
        {"RegisterExistWidgets", QJsonArray{peerRequest()}},
        {"UnRegisterWidgetProperty", peerRequest()},
        {"ShowWidget", peerRequest()},
        {"ShowWidget", QJsonObject()},
        {"CloseWidget", "1"},
        {"GetIsExistWidget", 1},
        {"ChangeWidgetCloseAble", QJsonObject()},
        {"NotifyWidgetCloseResult", json(R"({"proxyId": "p", "widgetId": "w", "widgetType": 0})")},
        {"NotifyClientCloseWidget", peerRequest()},
        {"NotifyClientActiveWidget", QJsonObject()},
        {"NotifyClientShowWidget", QJsonObject{{"showWidgetProperty", peerRequest()}}},
    };
    // A missing field would be undefined, which does not equal false, so each task must really be
    // answered.
    for (const auto &[type, params] : tasks)
        EXPECT_EQ(peer.call(type, params)["IpcTask_ResultOk"], false) << type;
    EXPECT_THAT(ProbeWindow::all(), IsEmpty());
}

TEST_F(Protocol, ExistenceOfTheWindowOfOneRequestIsAskedByItsId)
{
    const QString id = caller.open(fileRequest("1"))->getWidgetProperty().WidgetId;
    // Type and id must both match. The last question has the right id but no type, and is answered
    // false.
    const std::pair<QJsonObject, bool> questions[] = {
        {{{"widgetType", 1}, {"widgetId", id}}, true},
        {{{"widgetType", 1}, {"widgetId", "another"}}, false},
        {{{"widgetType", 2}, {"widgetId", id}}, false},
        {{{"widgetId", id}}, false},
    };
    for (const auto &[params, exists] : questions) {
        EXPECT_EQ(peer.call("GetIsExistWidget", params)["IpcTask_ResultOk"], exists)
            << QJsonDocument(params).toJson().constData();
    }
}

TEST_F(Protocol, PeerGetsItsOwnRecordBackInTheCloseNotice)
{
    ASSERT_TRUE(peer.succeeds("RegisterProxyProperty", json(R"({"proxyId": "peer"})")));
    // The refusal leaves no record behind, as the next check shows; the window counts as existing
    // only after RegisterExistWidgets.
    EXPECT_FALSE(peer.succeeds("ShowWidget", peerRequest()));
    // Told to show it itself, the peer does, and announces its window.
    EXPECT_FALSE(caller.exists(remote));
    ASSERT_TRUE(peer.succeeds("RegisterExistWidgets", QJsonArray{peerRequest()}));

    caller.closeWidget(plainType, remote);
    // The notice answers no task of the peer's, so it is read with receive() and not through
    // call().
    const QJsonObject notice = peer.receive();
    EXPECT_EQ(notice["IpcTask_TaskType"], "TaskType_NotifyClientCloseWidget");
    // The whole record has to come back, ExtMap included; the order of the keys does not matter to
    // the comparison.
    EXPECT_EQ(notice["IpcTask_ParamsObj"], peerRequest());
}

TEST_F(Protocol, UncloseableWindowSurvivesCloseAndTakesOverAPeersRequest)
{
    ProbeWindow *window = caller.open(fileRequest("1"));
    ASSERT_TRUE(peer.succeeds("ChangeWidgetCloseAble",
                              QJsonObject{{"ownerId", caller.getProxyId()},
                                          {"widgetId", window->getWidgetProperty().WidgetId},
                                          {"widgetType", 1}}));
    // The task succeeds although it leaves this window open; the check of the visible windows
    // below would otherwise find none.
    ASSERT_TRUE(peer.succeeds("CloseAllWidget", {}));
    ASSERT_TRUE(peer.succeeds("RegisterProxyProperty", json(R"({"proxyId": "peer"})")));

    // With no window open the same request is refused, as in the test above. Here the open window
    // has the same type and fileId, so it takes the request over.
    EXPECT_TRUE(peer.succeeds("ShowWidget", peerRequest()));
    ASSERT_THAT(ProbeWindow::visible(), ElementsAre(window));

    window->close();
    // The window now carries the peer's id "w1", and its result goes to the peer because the
    // request sets HandleResultByCaller.
    EXPECT_EQ(peer.receive()["IpcTask_ParamsObj"], json(R"({"fromClient": false, "proxyId": "peer",
        "widgetType": 1, "widgetId": "w1", "argsObj": {"fileId": "1"},
        "resultObj": {"fileId": "1"}})"));
    EXPECT_FALSE(caller.exists(remote));
}

TEST_F(Protocol, WindowOfAProcessThatHasGoneDoesNotExist)
{
    ASSERT_TRUE(peer.succeeds("RegisterProxyProperty", json(R"({"proxyId": "peer"})")));
    ASSERT_TRUE(peer.succeeds("RegisterExistWidgets", QJsonArray{peerRequest()}));
    EXPECT_TRUE(caller.exists(remote));

    peer.socket.abort();
    EXPECT_TRUE(waitUntil([&] { return !caller.exists(remote); }));
}

// Claims of 200 kB each, for a proxy that never registers: those that would take the kept claims
// past 1 MiB are refused at once, and the others wait for their requester.
TEST_F(Protocol, ClaimsForARequesterThatIsNotThereStayWithinTheirBudget)
{
    constexpr int claims = 60;
    // At two bytes a character, as QString holds them, an id of 100001 characters takes 200002
    // bytes. Five come to 1000010, below the 1048576 of 1 MiB, and a sixth would make 1200012.
    constexpr int keptWithinTheBudget = 5;
    const QString longId(100000, 'w');
    for (int i = 0; i < claims; ++i) {
        const QJsonObject claim{{"fromClient", true},
                                {"callerId", "absent"},
                                {"widgetType", 1},
                                {"widgetId", longId + QString::number(i % 10)},
                                {"claimId", "c"}};
        peer.socket.write(
            RawPeer::taskFrame(QString::number(i), "TaskType_ClaimShowWidget", claim));
    }
    // Kept claims get no answer yet, so this question marks the end: once its reply arrives, the
    // refusals before it have all been read.
    peer.socket.write(RawPeer::taskFrame("after", "TaskType_GetIsExistWidget", 1));
    int refused = 0;
    for (QJsonObject message = peer.receive(); message["IpcTask_TaskId"] != "after";
         message = peer.receive()) {
        EXPECT_EQ(message["IpcTask_ResultOk"], false);
        ++refused;
    }
    EXPECT_EQ(refused, claims - keptWithinTheBudget);

    RawPeer requester;
    // Written by hand because call() would grant the claims and swallow them. The kept ones must
    // arrive before the answer "r", which also shows that there is no sixth.
    requester.socket.write(RawPeer::taskFrame("r", "TaskType_RegisterProxyProperty",
                                              QJsonObject{{"proxyId", "absent"}}));
    for (int i = 0; i < keptWithinTheBudget; ++i)
        EXPECT_EQ(requester.receive()["IpcTask_TaskType"], "TaskType_ClaimShowWidget");
    EXPECT_EQ(requester.receive()["IpcTask_TaskId"], "r");
}

// The peer shows a window for this process's request, and its process then ends.
TEST_F(Protocol, WindowOfAProcessThatHasGoneGivesItsRequesterOneEmptyResult)
{
    QJsonObject shownForCaller = peerRequest();
    // The peer stays the owner, but the result now belongs to this process.
    shownForCaller.insert("WidgetProperty_CallerId", caller.getProxyId());
    ASSERT_TRUE(peer.succeeds("RegisterProxyProperty", json(R"({"proxyId": "peer"})")));
    // The same record is announced twice, and must still end in a single result.
    ASSERT_TRUE(peer.succeeds("RegisterExistWidgets", QJsonArray{shownForCaller, shownForCaller}));

    peer.socket.abort();
    ASSERT_TRUE(waitUntil([&] { return !caller.closedIds.isEmpty(); }));
    // A second result already on its way would arrive during this round trip and fail the checks
    // below.
    caller.syncWithServer();
    EXPECT_THAT(caller.closedIds, ElementsAre("w1"));
    EXPECT_THAT(caller.results, ElementsAre(QJsonObject()));
    EXPECT_FALSE(caller.exists(remote));
}

} // namespace
