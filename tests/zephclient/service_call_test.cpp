/*
 * Checks when, on which thread and how often the reply to a service request reaches the slot that
 * was named for it. A Receiver sends the request and its slots keep the id, the content and the
 * current thread, then raise a counter on which the tests wait. A reply must not come before the
 * call has returned, or the caller could not match it with the id it gets back. The service is
 * stopped, stalled, killed or made to garble its answers to show that a failure is reported by the
 * same path as a success.
 */
#include "support/sync_service.h"
#include "zephclient/service_call.h"
#include "zephclient/service_reply.h"

#include <QEventLoop>
#include <QTimer>

namespace {

struct Reply
{
    QString requestId;
    ServiceReply content;
    QThread *thread;
};

class Receiver : public QObject
{
    Q_OBJECT

public:
    QString ask(const QString &method = "getUserIdentityInfo", const ServiceArguments &values = {})
    {
        // The slot is found by name at run time, so the compiler does not notice when it is
        // renamed.
        return callService(method, values, this, "slot_reply");
    }

    [[nodiscard]] bool waitFor(int count)
    {
        return waitUntil([&] { return received >= count; });
    }

    std::vector<Reply> replies;
    // Atomic because the slot may run in a worker while the test's thread reads the count.
    std::atomic<int> received = 0;

private slots:
    void slot_reply(bool ok, QString requestId, nuv::zeph::ZephIpcResult result)
    {
        // Stored before the counter goes up, so that whoever sees the new count finds the reply in
        // place.
        replies.push_back({requestId, {ok, result}, QThread::currentThread()});
        ++received;
    }

    void slot_group(bool ok, const QString &requestId, const GetGroupInfoResult &result)
    {
        replies.push_back({requestId, {ok, result}, QThread::currentThread()});
        ++received;
    }

    // As a slot that opens a dialog: it asks again and turns an event loop of its own until those
    // replies have come, or for ten seconds.
    void slot_nest(bool ok, QString requestId, nuv::zeph::ZephIpcResult result)
    {
        slot_reply(ok, requestId, result);
        // For a first reply this is 1, so the loop below ends once the count is 4.
        const int before = received;
        laterIds = QStringList{ask(), ask(), ask()};
        QEventLoop loop;
        QTimer limit;
        limit.callOnTimeout(&loop, &QEventLoop::quit);
        limit.start(10000);
        QTimer look;
        // The inner replies go to slot_reply, which knows nothing of this loop, so a timer looks
        // at the count.
        look.callOnTimeout(&loop, [&] {
            if (received >= before + 3)
                loop.quit();
        });
        look.start(1);
        loop.exec();
        // Taken before the slot returns: replies that came after the nested loop would leave it
        // false.
        nestedSawReplies = received >= before + 3;
    }

public:
    QStringList laterIds;
    bool nestedSawReplies = false;
};

} // namespace

TEST(ServiceCall, WorkerThreadGetsItsReplyLaterOnItsOwnThread)
{
    SyncService service;
    QThread worker;
    Receiver receiver;
    receiver.moveToThread(&worker);
    worker.start();

    // A space and letters outside ASCII show that the path reaches the service unchanged.
    const QString path = "/tmp/文档 é.docx";
    QString requestId;
    // Blocks this thread until the request is sent from the worker, which keeps the captured
    // locals alive and requestId ready to read.
    QMetaObject::invokeMethod(
        &receiver,
        [&] {
            requestId = receiver.ask("getMetaDataInfoByFilePath", {{"filePath", path}});
            EXPECT_EQ(receiver.received, 0);
        },
        Qt::BlockingQueuedConnection);
    EXPECT_TRUE(receiver.waitFor(1));
    // The thread has to end before the replies are read without a lock and before the receiver,
    // which lives in it, is destroyed.
    worker.quit();
    worker.wait();

    ASSERT_EQ(receiver.replies.size(), 1u);
    EXPECT_EQ(receiver.replies[0].requestId, requestId);
    EXPECT_EQ(receiver.replies[0].thread, &worker);
    EXPECT_TRUE(receiver.replies[0].content.succeeded());
    EXPECT_EQ(service.calls("getMetaDataInfoByFilePath").value(0)["filePath"], path);
    EXPECT_EQ(KZephUtil::instance()->thread(), qApp->thread());
}

TEST(ServiceCall, ReceiversMayBeDeletedWhileRepliesArrive)
{
    SyncService service;
    const std::unique_ptr<QThread> worker(QThread::create([] {
        for (int round = 0; round < 300; ++round) {
            Receiver receiver;
            receiver.ask();
            // Waits from 0 to 299 microseconds, so that the deletions fall before, during and
            // after the time when a reply may come in.
            QThread::usleep(round);
        }
    }));
    worker->start();
    ASSERT_TRUE(service.waitFor("getUserIdentityInfo", 300));
    worker->wait();

    // Shows that the connection still works after replies to receivers that are gone.
    Receiver survivor;
    survivor.ask();
    EXPECT_TRUE(survivor.waitFor(1));
}

TEST(ServiceCall, EveryRequestIsAnsweredOnceWhateverBecomesOfTheService)
{
    SyncService service(SyncService::Stopped);
    Receiver receiver;
    QStringList ids = {receiver.ask()};
    EXPECT_EQ(receiver.received, 0);
    ASSERT_TRUE(receiver.waitFor(1));

    service.start();
    service.stall("getUserIdentityInfo");
    ids << receiver.ask();
    ASSERT_TRUE(service.waitFor("getUserIdentityInfo"));
    service.kill();
    ASSERT_TRUE(receiver.waitFor(2));

    configureHost("syncService/replyDeadlineMs", 100);
    service.start();
    service.stall("getUserIdentityInfo");
    ids << receiver.ask();
    ASSERT_TRUE(receiver.waitFor(3));
    // Releases the answer to a request that has already failed by its deadline; the size check at
    // the end would show it as a fifth reply.
    service.restore("getUserIdentityInfo");

    // With the limit still at 100 ms, a slow start of the service could fail the last request too.
    configureHost("syncService/replyDeadlineMs", 30000);
    service.kill();
    service.start();
    ids << receiver.ask();
    ASSERT_TRUE(receiver.waitFor(4));

    ASSERT_EQ(receiver.replies.size(), 4u);
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(receiver.replies[index].requestId, ids[index]);
        // No service, a killed service and a missed deadline all count as not delivered; the last
        // request alone gets a real answer.
        EXPECT_EQ(receiver.replies[index].content.delivered(), index == 3);
    }
}

TEST(ServiceCall, SlotThatTurnsAnEventLoopGetsLaterRepliesInsideItInOrder)
{
    SyncService service;
    Receiver receiver;
    const QString firstId = callService("getUserIdentityInfo", {}, &receiver, "slot_nest");
    EXPECT_EQ(receiver.received, 0);
    ASSERT_TRUE(receiver.waitFor(4));

    EXPECT_TRUE(receiver.nestedSawReplies);
    ASSERT_EQ(receiver.replies.size(), 4u);
    const QStringList expected = QStringList{firstId} + receiver.laterIds;
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(receiver.replies[index].requestId, expected[index]);
        EXPECT_TRUE(receiver.replies[index].content.succeeded());
    }
}

TEST(ServiceCall, TypedRequestTellsSuccessRefusalAndGarbageApart)
{
    SyncService service;
    Receiver receiver;
    const auto ask = [&] {
        const int before = receiver.received;
        sendRequest("getGroupInfo", nuv::zeph::GetGroupInfoArg(), &receiver, "slot_group");
        EXPECT_TRUE(receiver.waitFor(before + 1));
        return receiver.replies.back().content;
    };

    EXPECT_TRUE(ask().succeeded());
    service.refuse("getGroupInfo", "lightlinkForbid");
    const ServiceReply refused = ask();
    // A refusal is an answer that arrived, so it keeps its result code, whereas garbage counts as
    // not delivered.
    EXPECT_TRUE(refused.delivered() && !refused.succeeded());
    EXPECT_EQ(refused.resultCode(), "lightlinkForbid");
    service.garble("getGroupInfo");
    EXPECT_FALSE(ask().delivered());
}

TEST(ServiceCall, WithoutProxyNothingIsSentUnlessTheCallerInsistsOnAReply)
{
    configureHost("unavailable/cloudSvrProxy", true);
    Receiver receiver;
    // A null id tells the caller that no reply will follow; callServiceOrFail gives a real id and
    // reports the failure later through the slot.
    EXPECT_TRUE(receiver.ask().isNull());

    const QString requestId = callServiceOrFail("getUserIdentityInfo", {}, &receiver, "slot_reply");
    EXPECT_EQ(receiver.received, 0);
    ASSERT_TRUE(receiver.waitFor(1));
    EXPECT_EQ(receiver.replies[0].requestId, requestId);
    EXPECT_FALSE(receiver.replies[0].content.delivered());
}

#include "service_call_test.moc"
