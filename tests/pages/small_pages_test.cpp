#include "pages/page_probe.h"
#include "share/pages/cancel_widget.h"
#include "share/pages/error_widget.h"
#include "share/pages/loading_widget.h"
#include "share/pages/send_physical_file.h"
#include "support/sync_service.h"

#include <ozmlite/widgets/movie_label.h>
#include <pelo/settings.h>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;

TEST(LoadingPage, ShowsItsContentOnlyAfterStayingVisible)
{
    pelo::KNUVCloudSettings().setValue("share/loadingStartInterval", 0);
    KNuvShareLoadingWidget page("Page_Loading", nullptr);
    PageProbe probe(&page);
    page.setPageData(
        json(R"({"text": {"context": "Wait"}, "pageSize": {"width": 300, "height": 200}})"));
    EXPECT_EQ(page.sizeHint(), QSize(300, 200));

    page.show();
    page.hide();
    processPendingEvents();
    page.show();
    EXPECT_THAT(probe.texts(), IsEmpty());
    EXPECT_TRUE(waitUntil([&] { return probe.texts() == QStringList{"Wait"}; }));
}

TEST(LoadingPage, ClassicDialogPlaysAnAnimation)
{
    useClassicShareDialog();
    KNuvShareLoadingWidget page("Page_Loading", nullptr);
    page.show();
    const QMovie *movie = page.findChild<KMovieLabel *>()->movie();
    ASSERT_TRUE(movie);
    EXPECT_TRUE(waitUntil([&] { return movie->currentFrameNumber() > 0; }));
}

TEST(ErrorPage, ShowsTheToastAsItsMessageAndOffersARetry)
{
    SyncService service;
    KNuvShareErrorWidget page("Page_Error", nullptr);
    PageProbe probe(&page);
    probe.show();
    page.setPageData(json(R"({"toast": {"text": "No access"}})"));
    page.setPageData(json(R"({"toast": {"text": ""}})"));
    EXPECT_THAT(probe.texts(), Contains("No access"));

    page.onPageShow();
    page.onPageShow();
    probe.click("Retry");
    probe.click("Close");
    EXPECT_THAT(probe.takeEvents(),
                ElementsAre("exception/show/", "Action_Retry", "exception/click/retry",
                            "exception/click/close", "Action_PageClose"));
}

TEST(CancelPage, OptionsDecideWhatIsConfirmed)
{
    KNuvShareCancelWidget page("Page_Cancel", nullptr);
    PageProbe probe(&page);
    probe.show();
    probe.click("btn_stopCollaboration");
    page.setPageData(json(R"({"options": {"isGroupFile": true, "groupName": "Design"}})"));
    EXPECT_THAT(probe.texts().join(' ').toStdString(), HasSubstr("Design"));
    probe.click("btn_cancelShare");
    probe.click("Cancel");
    EXPECT_THAT(probe.takeEvents(),
                ElementsAre("Action_StopCollaboration", "share_off/click/closelink_sure",
                            "Action_CancelShare", "share_off/click/closelink_sure",
                            "share_off/click/cancel", "Action_PageClose"));
}

TEST(SendPhysicalFilePage, NamesAnExistingFileAndItsFolder)
{
    KNuvShareSendPhysicalFile page("Page_SendPhysicalFile", nullptr);
    PageProbe probe(&page);
    probe.show();
    const auto setFile = [&](const QString &path) {
        page.setPageData({{"fileInfo", QJsonObject{{"fname", path}}}});
    };

    setFile(writeFile("DOWNLOADS/plan.docx"));
    setFile("/no/such.docx");
    EXPECT_THAT(probe.texts(), IsSupersetOf({"Downloads", "plan.docx"}));
    setFile("/usr");
    EXPECT_THAT(probe.texts(), Contains("/"));

    probe.click("Open");
    probe.click("FinishBtn");
    EXPECT_THAT(
        probe.takeEvents(),
        ElementsAre("Action_openFilePath", "send_local_file/click/open", "Action_PageClose"));
}
