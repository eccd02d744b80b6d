#include "share/workflows/workflow_precreator.h"
#include "support/journals.h"
#include "workflows/running_workflow.h"

#include <knuvcloudmodule/widgets_proxy.h>

#include <QDir>
#include <QEventLoop>
#include <QTimer>

using namespace testing;

namespace {

const auto precreator = KNuvShareProcedureWorkflowPrecreator::instance;

class Subscriber : public QObject
{
    Q_OBJECT

public:
    bool join()
    {
        const bool isRegistered = precreator()->registerForPrecreatedWorkflowSubcription(
            this, SLOT(receive(const QList<QPair<bool, QJsonObject>> &)));
        precreator()->subscribePrecreatedWorkflowData();
        return isRegistered;
    }

    QList<QStringList> batches;
    bool leavesAtOnce = false;

private slots:
    void receive(const QList<QPair<bool, QJsonObject>> &outputs)
    {
        if (leavesAtOnce) {
            // As under a dialog that the window opens.
            QEventLoop loop;
            QTimer::singleShot(0, this, [&] {
                precreator()->unregisterForPrecreatedWorkflowSubcription(this);
                QTimer::singleShot(20, &loop, &QEventLoop::quit);
            });
            loop.exec();
        }
        QStringList batch;
        for (const auto &[ok, data] : outputs)
            batch += Output{ok, data}.summary();
        batches += batch;
    }
};

struct PreCheckoutInfo : Test
{
    void SetUp() override { service.addFile({{"id", "42"}}); }

    // Returns once the precreator has kept that many outputs in all.
    static bool hasKept(int count)
    {
        return waitUntil([&] { return loggedLines().filter("pending queue").size() >= count; });
    }

    SyncService service;
};

// Only the older share address needs data for its page.
QJsonObject askForWebData()
{
    configureHost("remoteConfiguration/60/57759/useShareUrlV4", false);
    return fileParams(R"({"provideWebData": true})");
}

} // namespace

TEST_F(PreCheckoutInfo, LateSubscriberGetsTheOutputsSoFarInOneBatch)
{
    Subscriber subscriber;
    EXPECT_FALSE(subscriber.join());

    service.stall("getFileInfoAndLinkInfoV3");
    const std::unique_ptr<KNuvCloudWidgetsProxy> proxy(CreateNuvCloudWidgetsProxy("test"));
    proxy->startOpenShareWorkflow(fileParams());
    ASSERT_TRUE(hasKept(1));
    service.restore("getFileInfoAndLinkInfoV3");
    ASSERT_TRUE(hasKept(2));

    EXPECT_TRUE(subscriber.join());
    EXPECT_THAT(subscriber.batches, ElementsAre(ElementsAre("waiting", "Page_NoShare ready")));
}

TEST_F(PreCheckoutInfo, NewStartDropsWhatWasKeptAndARepeatedRegistrationCountsOnce)
{
    service.stall("getFileInfoAndLinkInfoV3");
    precreator()->startOpenShareWorkflow(fileParams());
    ASSERT_TRUE(hasKept(1));
    precreator()->startOpenShareWorkflow(fileParams());
    ASSERT_TRUE(hasKept(2));

    Subscriber subscriber;
    ASSERT_TRUE(subscriber.join());
    ASSERT_TRUE(subscriber.join());
    service.restore("getFileInfoAndLinkInfoV3");
    ASSERT_TRUE(
        waitUntil([&] { return subscriber.batches.value(2).contains("Page_NoShare ready"); }));
    EXPECT_THAT(subscriber.batches,
                ElementsAre(ElementsAre("waiting"), ElementsAre("waiting"),
                            ElementsAre("Page_NoShare ready")));
}

TEST_F(PreCheckoutInfo, SubscriberMayLeaveInsideItsSlot)
{
    const QJsonObject params{{"localPath", writeFile("new.docx")},
                             {"newShareMenuAction", "StartCollaboration"}};
    for (const bool isLate : {true, false}) {
        Subscriber subscriber;
        subscriber.leavesAtOnce = true;
        precreator()->startOpenShareWorkflow(params);
        ASSERT_TRUE(!isLate || hasKept(1));
        ASSERT_TRUE(subscriber.join());
        ASSERT_TRUE(waitUntil([&] { return !subscriber.batches.isEmpty(); }));
        EXPECT_EQ(subscriber.batches[0].value(0), "Page_OpenShare");
        EXPECT_TRUE(waitUntil([] { return precreator()->children().isEmpty(); }));
        EXPECT_FALSE(subscriber.join());
    }
}

TEST_F(PreCheckoutInfo, FinalOutputHoldsTheLinkWhoIsOnlineAndTheWebData)
{
    service.updateFile("42", json(R"({"link": {}, "collaborators": [{"id": "7", "online": true},
                                                                    {"id": "8"}]})"));
    QJsonObject params = askForWebData();
    params["newShareMenuAction"] = "StartCollaboration";
    RunningWorkFlow flow(ShareEnum::PreCheckoutInfo, params);
    ASSERT_TRUE(waitUntil(
        [&] { return !summaries(flow.outputs).filter("Action_SimulateSwitchClicked").isEmpty(); }));

    const Output output = flow.outputs.last();
    EXPECT_EQ(output.at("out/link/collabOnlineCount"), 1);
    EXPECT_EQ(output.at("out/resetPageSize"), false);
    EXPECT_TRUE(output.at("out/provideToWebData").isUndefined());
    EXPECT_THAT(output.at("provideToWebData").toObject().keys(),
                IsSupersetOf({"metadata", "collaborator"}));
}

TEST_F(PreCheckoutInfo, ShareButtonStopsWaitingAndAFailedLookupIsAFailure)
{
    service.stall("getFileInfoV5");
    RunningWorkFlow flow(ShareEnum::PreCheckoutInfo, askForWebData());
    EXPECT_THAT(flow.waitFor(2), ElementsAre("waiting", "failed ready"));
    service.kill();
    EXPECT_EQ(flow.waitFor(3)[2], "failed ready");
    EXPECT_EQ(flow.outputs[2].at("action"), "GetMetaData");
}

TEST_F(PreCheckoutInfo, SomebodyElsesLinkNeedsAVerifiedName)
{
    removePhoneNumber();
    configureHost("account/verified", false);
    service.updateFile("42", json(R"({"ownerId": "7", "link": {"collaboration": false}})"));
    RunningWorkFlow flow(ShareEnum::PreCheckoutInfo, fileParams());
    ASSERT_TRUE(waitUntil([&] { return summaries(flow.outputs).contains("Page_RealName"); }));
    EXPECT_EQ(flow.outputs.last().at("out/options/position"), "center");
    EXPECT_TRUE(flow.outputs.last().at("out/link").isUndefined());
}

TEST_F(PreCheckoutInfo, DestroyedWorkflowLeavesNoThreadBehind)
{
    configureHost("remoteConfiguration/60/57542/enable", false);
    const auto procedureThreads = [] {
        const QDir tasks("/proc/self/task");
        const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return std::count_if(ids.begin(), ids.end(), [&](const QString &id) {
            return readFile(tasks.filePath(id + "/comm")).startsWith("GetMetaData");
        });
    };
    service.stall("getFileInfoV5");
    RunningWorkFlow flow(ShareEnum::PreCheckoutInfo, askForWebData());
    ASSERT_TRUE(service.waitFor("getFileInfoV5"));
    EXPECT_EQ(procedureThreads(), 1);

    flow.workflow.reset();
    service.restore("getFileInfoV5");
    EXPECT_TRUE(waitUntil([&] { return procedureThreads() == 0; }));
    // The stalled reply has come by the time that a later one has.
    RunningWorkFlow(ShareEnum::RefreshShare, fileParams()).waitFor(1);
    EXPECT_THAT(loggedLines().filter("slot_getMetaDataInfoFinished"), IsEmpty());
}

#include "pre_checkout_info_test.moc"
