#include "pages/page_probe.h"
#include "share/pages/progress_widget.h"
#include "support/sync_service.h"

#include <ozmlite/widgets/lite_content_dlg.h>
#include <ozmlite/widgets/lite_progress_widget.h>

#include <QElapsedTimer>

using testing::Contains;
using testing::ElementsAre;

namespace {

constexpr char stateMethod[] = "getTransferTaskState";

class ProgressPage : public testing::Test
{
protected:
    ProgressPage()
    {
        owner.show();
        page->setProgressText("download file");
        page->setFileInfo({{"fileId", "100"}});
        page->showProgressWindow();
        EXPECT_THAT(probe.takeEvents(), ElementsAre("download/show/"));
    }

    void answer(int taskState, int progress, const char *fileId = "100")
    {
        GetTransferTaskStateResult result;
        result.fileId = fileId;
        result.taskState = taskState;
        result.progress = progress;
        service.answerWith(stateMethod, result);
    }

    bool reaches(int percent) const
    {
        return waitUntil(
            [=] { return page->findChild<KLiteProgressWidget *>()->value() == percent; });
    }

    bool isPolling() const
    {
        const auto *timer = page->findChild<QTimer *>();
        return timer && timer->isActive();
    }

    SyncService service;
    QWidget owner;
    QPointer<KNuvShareProgressWidget> page = new KNuvShareProgressWidget("progress", &owner, true);
    PageProbe probe{page};
};

} // namespace

TEST_F(ProgressPage, FollowsTheTaskOnceASecondUntilItSucceeds)
{
    QSignalSpy succeeded(page, &KNuvShareProgressWidget::sig_syncAssistantTaskSuccess);
    QElapsedTimer clock;
    clock.start();
    answer(4, 30);
    page->queryProgressByTaskId("task");
    ASSERT_TRUE(reaches(30));
    EXPECT_TRUE(isPolling());
    answer(10, 70);
    ASSERT_TRUE(reaches(70));
    answer(7, 100);
    ASSERT_TRUE(probe.waitFor("download_success/show/"));

    EXPECT_GE(clock.elapsed(), 1800);
    EXPECT_EQ(succeeded.size(), 1);
    EXPECT_THAT(probe.texts(), Contains("Downloading succeeded"));
    EXPECT_FALSE(isPolling());

    QSignalSpy canceled(page, &KNuvShareProgressWidget::sig_fileProgressCanceled);
    probe.click("Close");
    EXPECT_TRUE(canceled.isEmpty());
}

TEST_F(ProgressPage, FailedTaskOrRequestOffersARetry)
{
    QSignalSpy failed(page, &KNuvShareProgressWidget::sig_fileProcessFailed);
    const std::function<void()> failures[] = {
        [&] { answer(5, 0); }, [&] { answer(6, 0); }, [&] { answer(9, 0); },
        [&] { service.fail(stateMethod); }, [&] { service.refuse(stateMethod); }};
    for (const auto &arrange : failures) {
        arrange();
        page->showProgressContent();
        page->queryProgressByTaskId("task");
        ASSERT_TRUE(waitUntil([&] { return !failed.isEmpty(); }));
        EXPECT_EQ(failed.takeFirst(), QVariantList{1});
        EXPECT_FALSE(isPolling());
        probe.click("Retry");
        EXPECT_THAT(probe.takeEvents(), ElementsAre("download_fail/show/", "Action_RetrySendFile"));
    }
}

TEST_F(ProgressPage, ReplyForAnotherFileLooksUpTheIdAndEndsPolling)
{
    page->setFileInfo({{"localPath", writeFile("plan.docx")}});
    answer(4, 30, "200");
    page->queryProgressByTaskId("task");
    ASSERT_TRUE(service.waitFor("getRoamingFileStateEx"));
    EXPECT_FALSE(isPolling());
}

TEST_F(ProgressPage, CancelClosesOnlyItsOwnDialog)
{
    QSignalSpy canceled(page, &KNuvShareProgressWidget::sig_fileProgressCanceled);
    QSignalSpy closed(page, &KNuvShareProgressWidget::sig_fileProgressWidgetClose);
    probe.click("Cancel Download");
    EXPECT_THAT(probe.takeEvents(), ElementsAre("share_download_file/operation/click_cancel"));
    EXPECT_EQ(canceled.size(), 1);
    EXPECT_EQ(closed.size(), 1);
    EXPECT_TRUE(waitUntil([&] { return !page; }));
    EXPECT_TRUE(owner.isVisible());
}

TEST(ClassicProgressPage, LeavesAContentDialogThatOwnsItAlone)
{
    useClassicShareDialog();
    KLiteContentDlg owner;
    auto *page = new KNuvShareProgressWidget("progress", &owner, true);
    page->showProgressWindow();
    EXPECT_FALSE(owner.isVisible());

    owner.show();
    page->closeProgressWindow();
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(owner.isVisible());
}
