/*
 * Clicks the send tile of the share window and follows what comes of it, from the request for the
 * file's path through the download page to a copy revealed in the Downloads folder or an error
 * toast. The local service is steered from the test: transfers are held, failed or released,
 * requests are stalled or answered with fixed values, and task notices are pushed. The window runs
 * its second generation when the host switch isSupportShareAndCooperationV2 is false, so tests set
 * that switch before they share a file. What counts is taken from the service's record of
 * requests, the revealed paths and the visible page.
 */
#include "core/widgets/toast_manager.h"
#include "share/common/downloads_copy.h"
#include "share/pages/open_share_widget.h"
#include "share/pages/widgets/transfer_status_view.h"
#include "sharewindows/job_fixture.h"
#include "support/journals.h"
#include "utilitywindows/sendfile/send_file_window.h"

#include <ozmlite/app/cloud_user_info.h>
#include <ozmlite/widgets/lite_progress_ring.h>

#include <QDir>

using testing::ElementsAre;

namespace {

constexpr char sendTile[] = "btn_send_file_not_send";

// Holds the steps and checks that the suites below share. An ASSERT that fails in one of these
// void helpers returns from the helper alone, and the test body goes on after it.
class ShareSendOnDesktop : public ShareJobTest
{
protected:
    // Transfers are held before the click, so the download cannot finish before its page has been
    // seen. On return the page is in the Running state and stays there until the test releases or
    // fails the transfers, pushes a notice, cancels or kills the service. Host switches have to be
    // set before this call, because it shares the file itself.
    void startHeldDownload()
    {
        service.holdTransfers();
        shareCloudFile(service.addFile({}, "the plan"));
        click(sendTile);
        ASSERT_TRUE(waitForProgress(TransferStatusView::Running));
    }

    // Null stands for both a view that was never made and one that is hidden, so
    // EXPECT_FALSE(progress()) means that the user sees no download page. The view is searched for
    // anew on each call, so callers do not keep a pointer to one that may have been replaced.
    TransferStatusView *progress() const
    {
        auto *view = window->findChild<TransferStatusView *>();
        return view && view->isVisible() ? view : nullptr;
    }

    // The view may not exist yet when the wait begins, hence the test for null ahead of the state.
    [[nodiscard]] bool waitForProgress(TransferStatusView::State state) const
    {
        return waitUntil([&] { return progress() && progress()->state() == state; });
    }

    // The tile counts as free once the page no longer marks it as waiting. The limit of 5000 is
    // passed explicitly in place of the default of waitUntil.
    [[nodiscard]] bool waitForFreeTile() const
    {
        return waitUntil([this] { return !openSharePage()->isSendFileBtnWaiting(); }, 5000);
    }

    // A finished download that leaves nothing to send is a failure, and never a reason to fetch
    // the document again.
    void expectOneFailedDownload(const QString &toast = "File download failed")
    {
        // The toast is waited for first because the next line dereferences the current toast, and
        // because the failure has to be through before the absence of a page or a copy means
        // anything.
        ASSERT_TRUE(waitForToast(toast));
        EXPECT_EQ(KToastManager::instance()->currentToast()->toastType(), ToastType::Error);
        EXPECT_FALSE(progress());
        EXPECT_TRUE(waitForFreeTile());
        // Events still queued are run before the count, so that a second download already on its
        // way in this process shows up in it.
        processPendingEvents();
        // The count covers the requests since the last clearRequests(), so this helper suits a
        // test that has started exactly one download. A retry of the task does not add to it, as
        // it goes out as syncAssistantDoAction.
        EXPECT_EQ(service.count("downloadFileFromCloud"), 1);
        EXPECT_TRUE(revealed().isEmpty());
    }

    // The send must have closed the window, revealed one path and left one file. ElementsAre
    // matches the whole list, so a second reveal, or a second copy under another name, fails the
    // test. The file has to be shared as plan.docx with the content "the plan", and the Downloads
    // folder has to be empty beforehand.
    void expectOneCopyRevealed()
    {
        ASSERT_TRUE(waitForClose());
        const QDir downloads(KNuvShare::downloadsFolder());
        EXPECT_THAT(revealed(), ElementsAre(downloads.filePath("plan.docx")));
        EXPECT_THAT(downloads.entryList(QDir::Files), ElementsAre("plan.docx"));
        EXPECT_EQ(readFile(downloads.filePath("plan.docx")), "the plan");
    }
};

// A cloud name with no last component gives the copy in Downloads no name. The service keeps the
// download under a name of its own, which the newest window is told; the second generation looks
// for the cloud name in the folder of the download.
class ShareSendOfNamelessFile : public ShareSendOnDesktop,
                                public testing::WithParamInterface<std::tuple<const char *, bool>>
{
};

// The parameter is true for the second generation, as in the suites around it.
class ShareSendInDriveMode : public ShareSendOnDesktop, public testing::WithParamInterface<bool>
{
};

// True for the second generation.
class ShareSendInEitherGeneration : public ShareSendOnDesktop,
                                    public testing::WithParamInterface<bool>
{
};

// The service gives a task's status as a number or as its decimal text.
class ShareSendOfFinishedTask : public ShareSendOnDesktop,
                                public testing::WithParamInterface<std::tuple<const char *, bool>>
{
};

} // namespace

TEST_P(ShareSendOfNamelessFile, DownloadsOnceThenFails)
{
    const auto [name, isSecondGeneration] = GetParam();
    // True in the parameter turns the product switch to false: the second generation is what runs
    // without V2 support.
    if (isSecondGeneration)
        configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    shareCloudFile(service.addFile({{"name", name}}, "the plan"));
    click(sendTile);
    // The generations fail at different points and so differ in their toast; the single download
    // and the absence of a reveal are the same for both.
    expectOneFailedDownload(isSecondGeneration
                                ? "File download failed"
                                : "Download directory failed to save the file. Please check the "
                                  "permissions of the download directory folder");
    // Nothing may be left under a made-up name either.
    EXPECT_TRUE(QDir(KNuvShare::downloadsFolder()).isEmpty());
}

// Three names times two generations give six cases. "folder/", for one, ends at its separator,
// with nothing after it to name a file by.
INSTANTIATE_TEST_SUITE_P(NewestAndSecondGeneration, ShareSendOfNamelessFile,
                         testing::Combine(testing::Values("..", "", "folder/"), testing::Bool()));

TEST_P(ShareSendInEitherGeneration, FailedDownloadIsRetriedAndEndsInTheDownloadsFolder)
{
    if (GetParam())
        configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    startHeldDownload();
    // The held transfer ends as a failure, which is what puts the Retry button on the page.
    service.failTransfers();
    ASSERT_TRUE(waitForProgress(TransferStatusView::Failed));

    click("Retry");
    // The transfers have not been released yet, so the page can be seen running again before the
    // copy arrives.
    ASSERT_TRUE(waitForProgress(TransferStatusView::Running));
    ASSERT_TRUE(service.waitFor("syncAssistantDoAction"));
    // The retry is an action on the existing task: "4" here, where a cancel sends "3". These
    // action codes are apart from the task's status, in which 4 stands for a finished task.
    EXPECT_EQ(service.calls("syncAssistantDoAction")[0]["action"], "4");
    service.holdTransfers(false);
    expectOneCopyRevealed();
}

// A service that has been restarted since knows nothing of the task.
TEST_P(ShareSendInEitherGeneration,
       RetryThatFailsMayBeRepeatedAndOneForATaskThatTheServiceDoesNotKnowEndsTheDownload)
{
    if (GetParam())
        configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    startHeldDownload();
    service.failTransfers();
    ASSERT_TRUE(waitForProgress(TransferStatusView::Failed));

    // A request that fails leaves the page as it is, to be retried.
    service.fail("syncAssistantGetTaskInfo", 1);
    // Just the first lookup fails, as the count of 1 says. The page therefore stays Failed and
    // keeps its Retry button for the second click below.
    click("Retry");
    ASSERT_TRUE(waitForToast("Network error"));
    EXPECT_EQ(progress()->state(), TransferStatusView::Failed);

    // The lookup now succeeds but lists no task, which is an end and not a reason to retry again.
    service.answer("syncAssistantGetTaskInfo", {{"data", R"({"itemList": []})"}});
    click("Retry");
    expectOneFailedDownload();
    // The window looks the task up before it acts on it. Neither click got past that lookup, so no
    // action was sent.
    EXPECT_EQ(service.count("syncAssistantDoAction"), 0);
}

TEST_P(ShareSendOfFinishedTask, IsLookedForAndNeverRetried)
{
    const auto [statusJson, isSecondGeneration] = GetParam();
    // QJsonDocument takes an array or an object at the top level, so the bare value is wrapped and
    // unwrapped again: 4 becomes [4] and yields a number, "4" becomes ["4"] and yields a string.
    const QJsonValue status =
        QJsonDocument::fromJson(QByteArray("[") + statusJson + "]").array()[0];
    if (isSecondGeneration)
        configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    startHeldDownload();
    if (isSecondGeneration) {
        // The notice names the folder and not the file, as the Base64 of its UTF-8 path. The
        // transfer is still held, so the copy that is revealed can only come from this folder.
        const QString folder = QFileInfo(writeFile("fetched/plan.docx", "the plan")).path();
        service.pushAction("shareAndCooperationTaskInfoChanged",
                           {{"syncTaskId", "1"},
                            {"status", status},
                            {"localPath", QString(folder.toUtf8().toBase64())}},
                           nuv::zeph::defaultActionsPush);
        return expectOneCopyRevealed();
    }

    service.failTransfers();
    ASSERT_TRUE(waitForProgress(TransferStatusView::Failed));
    // The page shows a failure while the service reports the same task as finished. Retry has to
    // believe the service.
    const QJsonArray items = {QJsonObject{{"syncTaskId", "1"}, {"status", status}}};
    service.answer("syncAssistantGetTaskInfo",
                   {{"data", QJsonDocument(QJsonObject{{"itemList", items}}).toJson()}});
    // Counted before the click, since the send has asked for the path already. One more lookup
    // afterwards shows that the window searched for the file once and did not start over.
    const int lookups = service.count("getCloudFileTargetPath");
    click("Retry");
    // The failed transfer left no copy to find.
    expectOneFailedDownload();
    EXPECT_EQ(service.count("getCloudFileTargetPath"), lookups + 1);
    EXPECT_EQ(service.count("syncAssistantDoAction"), 0);
}

// Two forms of the status times two generations give four cases.
INSTANTIATE_TEST_SUITE_P(NumberOrText, ShareSendOfFinishedTask,
                         testing::Combine(testing::Values("4", "\"4\""), testing::Bool()));

TEST_F(ShareSendOnDesktop, UncachedFileIsDownloadedAndACachedOneIsNot)
{
    const QString id = service.addFile({}, "the plan");
    shareCloudFile(id);
    click(sendTile);
    expectOneCopyRevealed();

    // Forgets the requests of the first send, so that the count at the end covers the second
    // alone. The revealed paths are kept, which is why the second copy is found at index 1 below.
    service.clearRequests();
    shareCloudFile(id);
    click(sendTile);
    ASSERT_TRUE(waitForClose());
    // The content is read through the revealed path, because the first copy already occupies
    // plan.docx in the Downloads folder. A missing entry gives an empty path, and the comparison
    // fails without an index out of range.
    EXPECT_EQ(readFile(revealed().value(1)), "the plan");
    EXPECT_EQ(service.count("downloadFileFromCloud"), 0);
}

TEST_F(ShareSendOnDesktop, SecondGenerationFollowsTheTaskNoticesAndDeliversOnce)
{
    configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    const auto notify = [this](const QJsonObject &task) {
        service.pushAction("shareAndCooperationTaskInfoChanged", task,
                           nuv::zeph::defaultActionsPush);
    };
    // The file details may come in after Send, and leave the download its page and its task.
    service.stall("getFileInfoAndLinkInfoV3");
    startHeldDownload();
    // The handling of the details has no visible mark on this page, so it is counted in the log:
    // the lines that contain both texts.
    const auto detailsHandled = [] {
        return loggedLines().filter("slot_dataChanged").filter("GetMetaDataAndLinkInfo").size();
    };
    // Proves that the details are still outstanding while the download runs; otherwise the test
    // would pass without the late arrival that it is about.
    ASSERT_EQ(detailsHandled(), 0);
    service.restore("getFileInfoAndLinkInfoV3");
    ASSERT_TRUE(waitUntil([&] { return detailsHandled() == 1; }));
    ASSERT_TRUE(progress());
    EXPECT_EQ(loggedLines().filter("download of task 1 and its progress stay").size(), 1);
    // A notice with status 3 carries progress: 40 in it becomes the value of the ring.
    notify({{"syncTaskId", "1"}, {"status", 3}, {"progress", 40}});
    ASSERT_TRUE(waitUntil([this] { return progress()->ring()->value() == 40; }));

    const QString folder = QFileInfo(writeFile("fetched/plan.docx", "the plan")).path();
    const QJsonObject finished{
        {"syncTaskId", "1"}, {"status", 4}, {"localPath", QString(folder.toUtf8().toBase64())}};
    // The same end is announced twice. A window that acted on both would reveal two paths or leave
    // two files, and expectOneCopyRevealed() accepts neither.
    notify(finished);
    notify(finished);
    expectOneCopyRevealed();
}

TEST_F(ShareSendOnDesktop, SecondGenerationHeedsOnlyWholeNoticesOfItsOwnTask)
{
    configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    startHeldDownload();
    const QString folder = QFileInfo(writeFile("fetched/plan.docx", "the plan")).path();
    const QJsonObject finished{
        {"syncTaskId", "1"}, {"status", 4}, {"localPath", QString(folder.toUtf8().toBase64())}};
    // Gives the finished notice with one field replaced, as text, so that damaged JSON can be
    // pushed as well. Each notice below differs from a valid one in a single respect, and would
    // end the download if that were overlooked.
    const auto with = [&finished](const char *key, const QJsonValue &value) {
        QJsonObject notice = finished;
        notice[key] = value;
        return QJsonDocument(notice).toJson(QJsonDocument::Compact);
    };
    // Status is 4 already, so this is the valid notice unchanged. Without its last byte it lacks
    // the closing brace and no longer parses, while "[4]" parses but is no object.
    const QByteArray whole = with("status", 4);
    const struct
    {
        const char *type;
        QByteArray data;
    } ignored[] = {
        {"shareAndCooperationTaskInfoChanged", with("syncTaskId", "2")},
        {"shareAndCooperationTaskInfoChanged", with("syncTaskId", QJsonValue())},
        {"shareAndCooperationTaskInfoChanged", with("localPath", "")},
        {"shareAndCooperationTaskInfoChanged", whole.left(whole.size() - 1)},
        {"shareAndCooperationTaskInfoChanged", "[4]"},
        {"notifyFileStateChanged", whole},
    };
    for (const auto &notice : ignored)
        service.pushActionText(notice.type, notice.data, nuv::zeph::defaultActionsPush);

    // Notices are handled in order, so the ring moves only once all of the above are through.
    service.pushAction("shareAndCooperationTaskInfoChanged",
                       QJsonObject{{"syncTaskId", "1"}, {"status", 3}, {"progress", 70}},
                       nuv::zeph::defaultActionsPush);
    // The page is tested for null too, because a notice wrongly heeded could have taken it away.
    ASSERT_TRUE(waitUntil([this] { return progress() && progress()->ring()->value() == 70; }));
    EXPECT_EQ(progress()->state(), TransferStatusView::Running);
    EXPECT_TRUE(revealed().isEmpty());

    // The unchanged notice does deliver, so the ones above were passed over for what was altered
    // in them and not because the folder or the file was wrong.
    service.pushAction("shareAndCooperationTaskInfoChanged", finished,
                       nuv::zeph::defaultActionsPush);
    expectOneCopyRevealed();
}

TEST_F(ShareSendOnDesktop, DownloadThatTheServiceCannotFindAfterwardsFailsOnce)
{
    // The same answer is given before and after the download. The first time it leads to the
    // download; the second time it has to end in a failure, or the two would alternate without
    // end.
    service.answer("getCloudFileTargetPath",
                   {{"targetPath", ""}, {"syncFilePath", ""}, {"fileOnNUVCloudDisk", "false"}});
    shareCloudFile(service.addFile({}, "the plan"));
    click(sendTile);
    expectOneFailedDownload();
    // One lookup before the download and one after it.
    EXPECT_EQ(service.count("getCloudFileTargetPath"), 2);
}

TEST_F(ShareSendOnDesktop, SecondGenerationFailsOnceWhenTheNamedFolderLacksTheFile)
{
    configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    startHeldDownload();
    // The folder exists but holds other.docx, while the shared document is plan.docx. The window
    // must not take whatever file it finds there.
    const QString folder = QFileInfo(writeFile("fetched/other.docx")).path();
    service.pushAction(
        "shareAndCooperationTaskInfoChanged",
        {{"syncTaskId", "1"}, {"status", 4}, {"localPath", QString(folder.toUtf8().toBase64())}},
        nuv::zeph::defaultActionsPush);
    expectOneFailedDownload();
}

// In drive mode the window asks the service whether its copy holds the document. A service that
// keeps denying it, and drops the copy to fetch the document anew, would have it downloaded for
// ever: a send that follows a download must not start another.
TEST_P(ShareSendInDriveMode, DownloadThatTheServiceStillCallsMissingFailsOnce)
{
    configureHost("editionSwitches/SupportSendFileWindow", true);
    configureHost("application/driveMode", true);
    const bool isSecondGeneration = GetParam();
    if (isSecondGeneration)
        configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    else
        service.answer("queryCloudFileIsOpenInComponent", {{"cloudFileIsOpenInComponent", "true"}});
    startHeldDownload();
    // The request is keyed by the file's id. The id is needed twice below, for the path of the
    // service's copy and as the key of the fixed answer.
    const QString id = service.calls("queryFileState")[0].keys().value(0);

    // Once the download is done, the service drops its copy while the send asks about it.
    service.stall("queryFileState");
    service.holdTransfers(false);
    // The first query came before the download, so the second is the one made by the send that
    // follows it. It stays unanswered while the copy is taken away.
    ASSERT_TRUE(service.waitFor("queryFileState", 2));
    const QString copy = KCloudUserInfo::current().userDataPath + "/cache/" + id + "/plan.docx";
    // QFile::remove fails for a file that is not there, so this also shows that the download had
    // put its copy in place.
    ASSERT_TRUE(QFile::remove(copy));
    service.restore("queryFileState");
    service.answer("queryFileState", {{id, R"({"cacheFilePath": "", "isDownloaded": "0"})"}});

    expectOneFailedDownload();
    // The send window must not open for a document that could not be fetched.
    EXPECT_FALSE(window->findChild<KSendFileWindow *>());
}

INSTANTIATE_TEST_SUITE_P(NewestAndSecondGeneration, ShareSendInDriveMode, testing::Bool());

TEST_F(ShareSendOnDesktop, SecondGenerationSendsWhatTheServiceDownloaded)
{
    configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    startHeldDownload();
    // No notice is pushed by hand in this test: releasing the transfer has to be enough for the
    // copy to arrive.
    service.holdTransfers(false);
    expectOneCopyRevealed();
}

TEST_F(ShareSendOnDesktop, CancelStopsTheTaskAndFreesTheTile)
{
    startHeldDownload();
    click("Cancel Download");
    // The request is waited for because calls() is indexed next. By the time it is out, the page
    // has to be gone and the tile free, so the checks after it do not wait.
    ASSERT_TRUE(service.waitFor("syncAssistantDoAction"));
    EXPECT_EQ(service.calls("syncAssistantDoAction")[0]["action"], "3");
    EXPECT_FALSE(progress());
    EXPECT_FALSE(openSharePage()->isSendFileBtnWaiting());
}

TEST_F(ShareSendOnDesktop, SecondGenerationFreesTheTileWhenTheDownloadIsCancelledOrGivenUp)
{
    configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    startHeldDownload();
    click("Cancel Download");
    ASSERT_TRUE(service.waitFor("syncAssistantDoAction"));
    const QJsonObject cancel = service.calls("syncAssistantDoAction")[0];
    EXPECT_EQ(cancel["action"], "3");
    // The ids travel as text: "0" for the parent task and "1" for the task that the download was
    // given.
    EXPECT_EQ(cancel["syncParentTaskId"], "0");
    EXPECT_EQ(cancel["taskIdList"], "1");
    EXPECT_EQ(cancel["callFrom"], "knuvcloudmodule");
    EXPECT_FALSE(progress());
    ASSERT_TRUE(waitForFreeTile());

    // The same window sends again after the cancel, which works only if the cancelled download
    // left nothing waiting.
    click(sendTile);
    ASSERT_TRUE(waitForProgress(TransferStatusView::Running));
    service.failTransfers();
    ASSERT_TRUE(waitForProgress(TransferStatusView::Failed));
    click("Resign");
    EXPECT_FALSE(progress());
    EXPECT_TRUE(waitForFreeTile());
    // The single action is the cancel from above. Giving up a download that has failed already
    // sends nothing to the service.
    EXPECT_EQ(service.count("syncAssistantDoAction"), 1);
}

// No retry can reach a service that has gone, so the download ends there.
TEST_P(ShareSendInEitherGeneration, ServiceThatDiesEndsTheDownloadAndTheNextSendSucceeds)
{
    if (GetParam())
        configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    startHeldDownload();
    service.kill();
    expectOneFailedDownload();
    // The window survives the failure, so the next send can be started from it without sharing the
    // file again.
    EXPECT_TRUE(window->isVisible());

    // Nothing lifts the hold in this test, so it relies on the restarted service carrying out
    // transfers at once.
    service.start();
    click(sendTile);
    expectOneCopyRevealed();
}

INSTANTIATE_TEST_SUITE_P(NewestAndSecondGeneration, ShareSendInEitherGeneration, testing::Bool());

TEST_F(ShareSendOnDesktop, FailedPathRequestFreesTheTile)
{
    service.fail("getCloudFileTargetPath");
    shareCloudFile(service.addFile());
    click(sendTile);
    EXPECT_TRUE(waitForFreeTile());
}

TEST_F(ShareSendOnDesktop, ReusedWindowDropsThePreviousDocumentsSend)
{
    service.stall("getCloudFileTargetPath", 1);
    shareCloudFile(service.addFile({{"name", "secret.docx"}}, "secret"));
    click(sendTile);
    // The path request must have reached the service before the window closes; its reply is then
    // still to come when the next document is shown.
    ASSERT_TRUE(service.waitFor("getCloudFileTargetPath"));
    window->close();

    shareCloudFile(service.addFile({{"name", "plan.pdf"}}));
    service.restore("getCloudFileTargetPath");
    // Replies come in order, so the late one has been seen once this export is through.
    click("btn_export_pure_img_pdf");
    ASSERT_TRUE(waitUntil([] { return !pelo::profile::records("apps").isEmpty(); }));
    // The one download belongs to the export of plan.pdf. Had the late reply revived the send of
    // secret.docx, there would be a second one or a revealed path.
    EXPECT_EQ(service.count("downloadFileFromCloud"), 1);
    EXPECT_TRUE(revealed().isEmpty());
}

TEST_F(ShareSendOnDesktop, LocalFileIsRevealedRatherThanANamesakeInTheWorkingDirectory)
{
    // A file name resolved without its folder would now find this namesake instead of the shared
    // file.
    QDir::setCurrent(QFileInfo(writeFile("elsewhere/plan.docx")).path());
    const QString path = writeFile("documents/plan.docx");
    shareLocalFile(path);
    click(sendTile);
    ASSERT_TRUE(waitForClose());
    // The original itself is revealed, by its full path, and not a copy in the Downloads folder.
    EXPECT_THAT(revealed(), ElementsAre(path));

    shareLocalFile(path);
    openSharePage()->pageActionTriggered(ShareEnum::Action_SendFileToMyDevice, {});
    ASSERT_TRUE(service.waitFor("showSendMyDevicePanel"));
    // A local file has no cloud id, and QJsonValue() expects an explicit null under that key.
    const QJsonObject expected{{"filePath", path},
                               {"fileId", QJsonValue()},
                               {"component", "0"},
                               {"src", "new_share_panel"}};
    EXPECT_EQ(sameKeysAs(expected, service.calls("showSendMyDevicePanel")[0]), expected);
}

TEST_F(ShareSendOnDesktop, SendFromADocumentIsLeftToTheCallerAndDoneHereElsewhere)
{
    const QString path = writeFile("documents/plan.docx");
    // An empty result means that the send is done here. That case has to stay last: revealed paths
    // add up over the test, so one revealed earlier would spoil the check for the cases after it.
    const struct
    {
        const char *opSource;
        const char *tile;
        QJsonObject result;
    } cases[] = {
        {"rozuravadiv", sendTile, {{"clickType", "sendFileClick"}}},
        {"rozuravadiv", "btn_share_document_template", {{"clickType", "shareDocumentTemplate"}}},
        {"startpage", sendTile, {}},
    };
    for (const auto &[opSource, tile, result] : cases) {
        SCOPED_TRACE(std::string(opSource) + ' ' + tile);
        shareLocalFile(path, {{"opSource", opSource}});
        click(tile);
        ASSERT_TRUE(waitForClose());
        EXPECT_EQ(results[0], result);
        // Exactly one of the two must happen. With a clickType in the result the caller does the
        // work and nothing may be revealed; with an empty result a path must have been revealed.
        EXPECT_EQ(revealed().isEmpty(), !result.isEmpty());
    }
}

TEST_F(ShareSendOnDesktop, OnlyTheSendClickOpensTheSendFileWindow)
{
    allowQtWarning("Attempting to center");
    configureHost("editionSwitches/SupportSendFileWindow", true);
    const QString path = writeFile("documents/plan.docx");
    const QJsonObject request{{"opSource", "rozuravadiv"}, {"showSendFileWindow", true}};
    const QJsonObject otherClick{{"clickType", "realNameError"}};

    shareLocalFile(path, request);
    // The request allows the send window, yet a click of another kind has to close the share
    // window and hand its result to the caller unchanged.
    openSharePage()->pageActionTriggered(ShareEnum::Action_SetWidgetResult, otherClick);
    ASSERT_TRUE(waitForClose());
    EXPECT_EQ(results[0], otherClick);

    shareLocalFile(path, request);
    click(sendTile);
    EXPECT_TRUE(waitUntil([this] {
        // The send window is found as a child of the share window, so the share window has to be
        // hidden here and not destroyed.
        const auto *sendWindow = window->findChild<KSendFileWindow *>();
        return sendWindow && sendWindow->isVisible() && !window->isVisible();
    }));
}
