// Requests from the application's thread and from workers share the one connection: each goes out
// from the thread that asks, and its reply comes back there.

#include "support/sync_service.h"
#include "zephclient/service_call.h"

#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/core_application.h>
#include <ozmlite/app/zeph_event_object.h>

#include <QMutex>
#include <QThread>

#include <set>

using namespace nuv::zeph;

namespace {

constexpr char identityMethod[] = "getUserIdentityInfo";

// What the askers saw, each in the order in which it saw it.
struct Event
{
    enum Kind { Reply, Push };

    QString asker;
    Kind kind;
    int number;
    bool ok;
    QThread *thread;
};

class Journal
{
public:
    void add(const Event &event)
    {
        const QMutexLocker locker(&m_mutex);
        m_events.push_back(event);
    }

    std::vector<Event> events()
    {
        const QMutexLocker locker(&m_mutex);
        return m_events;
    }

    int size() { return int(events().size()); }

    // Of one asker and kind, in the order seen.
    std::vector<Event> of(const QString &asker, Event::Kind kind)
    {
        std::vector<Event> found;
        for (const Event &event : events()) {
            if (event.asker == asker && event.kind == kind)
                found.push_back(event);
        }
        return found;
    }

private:
    QMutex m_mutex;
    std::vector<Event> m_events;
};

class Asker : public QObject
{
    Q_OBJECT

public:
    enum Mix { OnlyQuestions, WithPushes };

    Asker(const QString &name, Journal &journal)
        : m_name(name)
        , m_journal(journal)
    {
    }

    // Requests with an argument of this many bytes, which the socket takes a part at a time.
    int padding = 0;

    // To be called in the asker's thread. With pushes, every second request asks the service to
    // push a map that names this asker and the request to every client, after its reply.
    void ask(int count, Mix mix)
    {
        for (int index = 0; index < count; ++index) {
            const int number = m_next++;
            const QString id =
                mix == WithPushes && number % 2 ? askForPush(number) : askForIdentity(number);
            m_numbers.insert(id, number);
        }
    }

    // From another thread.
    void askThere(int count, Mix mix)
    {
        QMetaObject::invokeMethod(
            this, [=] { ask(count, mix); }, Qt::QueuedConnection);
    }

private slots:
    void slot_reply(bool ok, const QString &requestId, const ZephIpcResult &)
    {
        m_journal.add(
            {m_name, Event::Reply, m_numbers.value(requestId, -1), ok, QThread::currentThread()});
    }

private:
    QString askForIdentity(int number)
    {
        return callService(identityMethod,
                           {{"asker", m_name},
                            {"number", QString::number(number)},
                            {"padding", QString(padding, 'p')}},
                           this, "slot_reply");
    }

    QString askForPush(int number)
    {
        ActionsMap map;
        map.entries = toStringMap({{"type", m_name}, {"data", QString::number(number)}});
        ZephIpcArg request;
        request.nameSpace = controlNameSpace;
        request.method = "control.push";
        request.argMap =
            toStringMap({{"name", defaultActionsPush},
                         {"payload", QByteArray::fromStdString(encode(map)).toBase64()}});
        return sendRequest(genericMethod, request, this, "slot_reply");
    }

    const QString m_name;
    Journal &m_journal;
    int m_next = 0;
    QHash<QString, int> m_numbers;
};

// An asker in a thread of its own, with an event loop.
struct Worker
{
    Worker(const QString &name, Journal &journal)
        : asker(name, journal)
    {
        asker.moveToThread(&thread);
        thread.start();
    }

    ~Worker()
    {
        thread.quit();
        thread.wait();
    }

    QThread thread;
    Asker asker;
};

std::vector<int> numbersOf(const std::vector<Event> &events)
{
    std::vector<int> numbers;
    for (const Event &event : events)
        numbers.push_back(event.number);
    return numbers;
}

std::vector<int> range(int first, int end, int step = 1)
{
    std::vector<int> numbers;
    for (int number = first; number < end; number += step)
        numbers.push_back(number);
    return numbers;
}

} // namespace

TEST(ServiceThreads, RequestsOfEveryThreadEndOnceOnTheirOwnThreadInOrderAmongPushes)
{
    constexpr int requests = 300;
    SyncService service;
    Journal journal;
    const auto *events =
        static_cast<KZephEventObject *>(KCoreApplication::getCloudSvrProxy()->zephEventObject());
    QObject::connect(events, &KZephEventObject::signal_notifyActionsMapDefault, qApp,
                     [&](const QMap<QString, QString> &map) {
                         journal.add({map["type"], Event::Push, map["data"].toInt(), true,
                                      QThread::currentThread()});
                     });

    Asker application("application", journal);
    Worker first("first", journal);
    Worker second("second", journal);
    // All three ask at once, in turns of a few requests, while the replies to earlier turns and
    // the pushes that they asked for come in.
    for (int turn = 0; turn < requests / 10; ++turn) {
        first.asker.askThere(10, Asker::WithPushes);
        second.asker.askThere(10, Asker::WithPushes);
        application.ask(10, Asker::WithPushes);
        processPendingEvents();
    }
    const int expected = 3 * requests + 3 * requests / 2;
    ASSERT_TRUE(waitUntil([&] { return journal.size() >= expected; }))
        << journal.size() << " of " << expected;
    // Whatever came twice would have come by the time this is answered.
    service.call("control.ping", {});
    processPendingEvents();
    EXPECT_EQ(journal.size(), expected);

    const std::pair<const char *, QThread *> askers[] = {
        {"application", qApp->thread()}, {"first", &first.thread}, {"second", &second.thread}};
    for (const auto &[name, thread] : askers) {
        SCOPED_TRACE(name);
        const std::vector<Event> replies = journal.of(name, Event::Reply);
        EXPECT_EQ(numbersOf(replies), range(0, requests));
        for (const Event &reply : replies) {
            EXPECT_TRUE(reply.ok);
            EXPECT_EQ(reply.thread, thread);
        }
        const std::vector<Event> pushes = journal.of(name, Event::Push);
        EXPECT_EQ(numbersOf(pushes), range(1, requests, 2));
        for (const Event &push : pushes)
            EXPECT_EQ(push.thread, qApp->thread());

        std::vector<int> received;
        for (const QJsonObject &call : service.calls(identityMethod)) {
            if (call["asker"] == name)
                received.push_back(call["number"].toString().toInt());
        }
        EXPECT_EQ(received, range(0, requests, 2));
    }

    // The service pushes after it has replied, and the application's thread sees both in the
    // order in which they came.
    std::set<int> replied;
    for (const Event &event : journal.events()) {
        if (event.asker != "application")
            continue;
        if (event.kind == Event::Reply)
            replied.insert(event.number);
        else
            EXPECT_TRUE(replied.count(event.number)) << "push " << event.number;
    }
}

TEST(ServiceThreads, LargeRequestsOfTwoThreadsAtOnceArriveWholeAndInOrder)
{
    // Some 12 MB in all, which the journal of requests keeps whole.
    constexpr int requests = 6;
    constexpr int padding = 1024 * 1024;
    SyncService service;
    Journal journal;
    Asker application("application", journal);
    Worker worker("worker", journal);
    application.padding = padding;
    worker.asker.padding = padding;
    worker.asker.askThere(requests, Asker::OnlyQuestions);
    application.ask(requests, Asker::OnlyQuestions);
    ASSERT_TRUE(waitUntil([&] { return journal.size() == 2 * requests; }));

    for (const char *name : {"application", "worker"}) {
        SCOPED_TRACE(name);
        const std::vector<Event> replies = journal.of(name, Event::Reply);
        EXPECT_EQ(numbersOf(replies), range(0, requests));
        for (const Event &reply : replies)
            EXPECT_TRUE(reply.ok);
        std::vector<int> received;
        for (const QJsonObject &call : service.calls(identityMethod)) {
            if (call["asker"] == name) {
                EXPECT_EQ(call["padding"].toString().size(), padding);
                received.push_back(call["number"].toString().toInt());
            }
        }
        EXPECT_EQ(received, range(0, requests));
    }
}

TEST(ServiceThreads, WorkersRequestGoesOutWhileTheApplicationsThreadIsBusy)
{
    SyncService service;
    Journal journal;
    Worker worker("worker", journal);
    worker.asker.askThere(1, Asker::OnlyQuestions);

    // This thread runs no event loop meanwhile.
    const QDeadlineTimer deadline(10000);
    while (service.count(identityMethod) == 0 && !deadline.hasExpired())
        QThread::msleep(2);
    EXPECT_EQ(service.count(identityMethod), 1);

    ASSERT_TRUE(waitUntil([&] { return journal.size() == 1; }));
    const Event reply = journal.events().front();
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.thread, &worker.thread);
}

TEST(ServiceThreads, ServiceKilledBetweenWorkersWritesAndTheirRepliesEndsEachCallOnce)
{
    constexpr int held = 5;
    constexpr int duringKill = 40;
    SyncService service;
    service.stall(identityMethod);
    Journal journal;
    Asker application("application", journal);
    Worker worker("worker", journal);
    worker.asker.askThere(held, Asker::OnlyQuestions);
    application.ask(held, Asker::OnlyQuestions);
    ASSERT_TRUE(service.waitFor(identityMethod, 2 * held));

    // The worker goes on writing while the service dies.
    worker.asker.askThere(duringKill, Asker::OnlyQuestions);
    service.kill();
    ASSERT_TRUE(waitUntil([&] { return journal.size() == 2 * held + duringKill; }));
    for (const Event &event : journal.events())
        EXPECT_FALSE(event.ok) << event.asker.toStdString() << " " << event.number;
    EXPECT_EQ(numbersOf(journal.of("worker", Event::Reply)), range(0, held + duringKill));
    EXPECT_EQ(numbersOf(journal.of("application", Event::Reply)), range(0, held));

    // A new service answers both threads.
    service.start();
    worker.asker.askThere(1, Asker::OnlyQuestions);
    application.ask(1, Asker::OnlyQuestions);
    ASSERT_TRUE(waitUntil([&] { return journal.size() == 2 * held + duringKill + 2; }));
    service.call("control.ping", {});
    processPendingEvents();
    EXPECT_EQ(journal.size(), 2 * held + duringKill + 2);
    const std::vector<Event> workers = journal.of("worker", Event::Reply);
    const std::vector<Event> applications = journal.of("application", Event::Reply);
    EXPECT_TRUE(workers.back().ok && workers.back().number == held + duringKill);
    EXPECT_EQ(workers.back().thread, &worker.thread);
    EXPECT_TRUE(applications.back().ok && applications.back().number == held);
}

#include "service_threads_test.moc"
