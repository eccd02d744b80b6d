/*
 * Checks how procedures are started, run, stopped and ended, whatever their task. Most tests go
 * through the interface, either with runProcedure or with their own signal spy; others create a
 * procedure directly to run it on the test's thread or to post it to the work thread manager. The
 * host configuration decides whether procedures share one worker thread or get private ones, so it
 * is set before anything starts. Thread ends are observed through guarded pointers and the thread
 * names that the system lists.
 */
#include "procedures/run_procedure.h"
#include "share/procedures/procedure_base.h"
#include "share/procedures/procedure_interface.h"
#include "share/procedures/procedure_work_thread_manager.h"
#include "support/journals.h"

#include <QDir>

namespace {

using Interface = KNuvShareProcedureInterface;

// Counts from 0 up to GetMetaDataAndLinkInfo, which is taken as the last enumerator; an action
// added behind it would not be covered by the loops over this list.
QStringList allActions()
{
    QStringList actions;
    for (int action = 0; action <= ShareEnum::GetMetaDataAndLinkInfo; ++action)
        actions << KNuvShare::enumToString(ShareEnum::LogicAction(action));
    return actions;
}

// Every procedure accepts these.
QJsonObject fullParams(const QString &action)
{
    QJsonObject params = json(R"({
        "fileId": "100", "groupId": "20", "linkId": "abc", "fileName": "plan.docx", "corpId": "7",
        "provideWebData": true, "corpid": "7",
        "data": {"range": "anyone", "permission": "read", "status": "open"}})");
    params["action"] = action;
    return params;
}

void addSharedFile(SyncService &service)
{
    service.addFile(json(R"({"id": "100", "link": {"sid": "abc", "collaboration": false}})"));
}

// Linux lists a directory for each thread, whose comm file holds the name and a newline, hence the
// trimming. Names are cut to 15 characters there; DelayOperation has 14 and so compares whole. A
// thread that ends between the listing and the open counts as no match.
bool hasThreadNamed(const QByteArray &name)
{
    const QDir tasks("/proc/self/task");
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return std::any_of(ids.begin(), ids.end(), [&](const QString &id) {
        QFile threadName(tasks.filePath(id + "/comm"));
        return threadName.open(QIODevice::ReadOnly) && threadName.readAll().trimmed() == name;
    });
}

// The thread is read after posting, when the procedure belongs to the worker. The guarded pointers
// turn null once the thread or the posted procedure is deleted, which is how the caller sees their
// end.
QPointer<QThread> postDelay(int milliseconds, QPointer<QObject> *posted = nullptr)
{
    KNuvShareProcedureBase *delay = Interface::createProcedure(ShareEnum::DelayOperation);
    delay->setParam(R"({"action": "delayoperation", "delayTime": )" + std::to_string(milliseconds)
                    + "}");
    if (posted)
        *posted = delay;
    EXPECT_TRUE(KNuvShareProcedureWorkThreadManager::instance()->postProcedure(delay));
    return delay->thread();
}

// Runs each of its tests with procedures on the shared thread when the parameter is true, and on
// private threads when it is false.
class ProcedureThreads : public testing::TestWithParam<bool>
{
    void SetUp() override
    {
        configureHost("remoteConfiguration/60/57542",
                      QJsonObject{{"enable", GetParam()}, {"waitThreadExitTime", 30000}});
    }
};

} // namespace

TEST(ProcedureRunner, UnknownActionStartsNothing)
{
    Interface interface;
    // The last text differs from a known action only in its capital letters, so names are matched
    // with case.
    for (const char *params : {"{}", R"({"action": "DoNothing"})", R"({"action": "sendfile"})"})
        EXPECT_FALSE(interface.start(json(params))) << params;
}

TEST(ProcedureRunner, BadParameterTextEndsInAFailure)
{
    const std::pair<std::string, const char *> cases[] = {
        {"", "param is empty"},
        {"[1]", "convertStringToQJson error"},
        {"{}", "convertStringToQJson error"},
        {R"({"action": "SendFile"})", "action not match"},
    };
    for (const auto &[text, error] : cases) {
        const std::unique_ptr<KNuvShareProcedureBase> procedure(
            Interface::createProcedure(ShareEnum::GetMetaData));
        QJsonObject result;
        // Without a context object the lambda runs directly in the emitting thread. As run is
        // called here on the test's thread, result is filled by the time it returns.
        QObject::connect(procedure.get(), &KNuvShareProcedureBase::sig_procedureFinished,
                         [&](bool, const std::string &text) { result = json(text.c_str()); });
        procedure->run(text);
        QJsonObject expected =
            json(R"({"success": false, "out": {}, "page": "", "isShareError2023": true})");
        expected["error"] = error;
        EXPECT_EQ(sameKeysAs(expected, result), expected);
    }
}

TEST(ProcedureRunner, EveryActionEndsOnceWhenRefusedOrWithoutAProxy)
{
    configureHost("unavailable/cloudSvrProxy", true);
    const QStringList needNoService = {"PrepareShareCheckout", "SendFile", "DelayOperation",
                                       "MakeShareUpload"};
    for (const QString &action : allActions()) {
        SCOPED_TRACE(action.toStdString());
        // A negative delay and an id given as a number rather than as text make the parameters
        // unacceptable; keys that an action does not read do no harm.
        const QJsonValue refused = runProcedure(action, {{"delayTime", -1}, {"fileId", 100}});
        EXPECT_EQ(refused["success"], false);
        EXPECT_NE(refused["error"], "");

        const QJsonValue unsent = runProcedure(action, fullParams(action));
        EXPECT_TRUE(unsent["success"] == false || needNoService.contains(action));
    }
}

// The expectations are those inside runProcedure: one result for each run, whatever its success. A
// first run without faults records which requests the action makes, and each of these is then
// failed, refused and garbled in turn.
TEST(ProcedureRunner, EveryActionEndsOnceWhicheverRequestGoesWrong)
{
    configureHost("account/phoneNumber", "");
    configureHost("account/verified", false);
    SyncService service;
    const std::function<void(const QString &)> faults[] = {
        [&](const QString &method) { service.fail(method); },
        [&](const QString &method) { service.refuse(method); },
        [&](const QString &method) { service.garble(method); },
    };
    for (const QString &action : allActions()) {
        const auto run = [&] {
            // The file is added again before each run, since an earlier action may have changed
            // its link or ended its share.
            addSharedFile(service);
            return runProcedure(action, fullParams(action));
        };
        service.clearRequests();
        run();
        // The list is copied before the faults begin, because the runs below add requests of their
        // own to the service's record.
        const QStringList methods = service.methods();
        for (const QString &method : methods) {
            SCOPED_TRACE((action + " " + method).toStdString());
            for (const auto &fault : faults) {
                fault(method);
                run();
            }
            service.restore(method);
        }
    }
}

TEST(ProcedureRunner, PrivateThreadIsNamedAfterItsProcedureAndEndsWithIt)
{
    configureHost("remoteConfiguration/60/57542/enable", false);
    Interface interface;
    QSignalSpy results(&interface, &Interface::sig_procedureFinished);
    // The result of this one must not end the next.
    ASSERT_TRUE(interface.start({{"action", "PrepareShareCheckout"}, {"fileId", "1"}}));
    ASSERT_TRUE(interface.start({{"action", "DelayOperation"}, {"delayTime", 600000}}));
    // The ten minute delay is still outstanding, so the same action is refused on this interface,
    // although a different one was accepted beside it.
    EXPECT_FALSE(interface.start({{"action", "DelayOperation"}}));
    ASSERT_TRUE(waitUntil([&] { return results.size() == 1 && hasThreadNamed("DelayOperation"); }));

    interface.stopProcedure();
    ASSERT_TRUE(interface.start({{"action", "DelayOperation"}}));
    // The stopped delay contributes no result: the count goes from one, for the checkout, to two,
    // for the delay started last.
    EXPECT_TRUE(
        waitUntil([&] { return results.size() == 2 && !hasThreadNamed("DelayOperation"); }));
}

TEST(ProcedureRunner, SharedThreadEndsWhenIdleAndForGoodAtQuit)
{
    configureHost("remoteConfiguration/60/57542",
                  json(R"({"timeoutNoWorkReceived": 200, "waitThreadExitTime": 30000})"));
    const QPointer<QThread> first = postDelay(0);
    EXPECT_EQ(postDelay(0), first);
    // Nothing more is posted, so after 200 ms without work the thread ends and its guarded pointer
    // turns null.
    ASSERT_TRUE(waitUntil([&] { return !first; }));

    QPointer<QObject> unfinished;
    const QPointer<QThread> second = postDelay(600000, &unfinished);
    ASSERT_TRUE(second);
    // The flush finishes although the ten minute delay was posted before it, so a waiting delay
    // does not hold up the worker.
    flushWorkerThread();
    // Queued, because quit has no effect before the event loop runs; exec then handles it and
    // returns.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    QCoreApplication::exec();
    EXPECT_FALSE(second);
    EXPECT_FALSE(unfinished);
    EXPECT_EQ(runProcedure("DelayOperation")["success"], true);
}

TEST_P(ProcedureThreads, ReceiverOnTheGuiThreadMayDeleteTheInterface)
{
    QPointer<Interface> interface = new Interface;
    QObject::connect(interface, &Interface::sig_procedureFinished, [&] {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        // The interface is deleted while its own signal is being delivered, so the emitting code
        // must not touch it afterwards.
        delete interface;
    });
    interface->start({{"action", "DelayOperation"}});
    EXPECT_TRUE(waitUntil([&] { return !interface; }));
}

TEST_P(ProcedureThreads, AHundredAreStoppedWithRepliesOutstanding)
{
    SyncService service;
    addSharedFile(service);
    service.stall("getFileInfoV5");
    const QStringList actions = allActions();
    // Built at its full size, since a QObject can be neither copied nor moved when a vector grows.
    std::vector<Interface> interfaces(100);
    for (size_t index = 0; index < interfaces.size(); ++index)
        ASSERT_TRUE(interfaces[index].start(fullParams(actions[index % actions.size()])));
    // Makes sure that a request is really waiting for its reply before the procedures are stopped.
    ASSERT_TRUE(service.waitFor("getFileInfoV5"));

    for (Interface &interface : interfaces)
        interface.stopProcedure();
    interfaces.clear();
    service.restore("getFileInfoV5");
    EXPECT_EQ(runProcedure("GetMetaData", {{"fileId", "100"}})["success"], true);
}

INSTANTIATE_TEST_SUITE_P(, ProcedureThreads, testing::Bool(),
                         [](const auto &info) { return info.param ? "Shared" : "Private"; });
