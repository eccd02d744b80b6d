#include "sharewindows/job_fixture.h"
#include "support/journals.h"

#include <ozmlite/app/app_mgr.h>
#include <ozmlite/widgets/lite_button.h>

namespace {

constexpr char imagePdfTile[] = "btn_export_pure_img_pdf";

using ShareExportOnDesktop = ShareJobTest;

QList<QJsonObject> toolRuns()
{
    return pelo::profile::records("apps");
}

} // namespace

TEST_F(ShareExportOnDesktop, LocalFileGoesToItsTool)
{
    struct Case
    {
        const char *tile;
        const char *source;
        const char *appId;
        int mode;
    };
    const QString path = writeFile("documents/plan.docx");
    for (const Case &run : {Case{"btn_export_img", "startpage", "quillet", 4},
                            Case{"btn_export_pdf", "rozuravadiv", "parvane", 1}}) {
        SCOPED_TRACE(run.tile);
        shareLocalFile(path, {{"opSource", run.source}});
        click(run.tile);
        ASSERT_TRUE(waitForClose());
        const QJsonObject record = toolRuns().last();
        EXPECT_EQ(record["appId"], run.appId);
        EXPECT_EQ(record["mode"], run.mode);
        EXPECT_EQ(record["params"]["file"], path);
    }
}

TEST_F(ShareExportOnDesktop, CloudFileOpensInItsApplication)
{
    shareCloudFile(service.addFile());
    click("btn_export_pdf");
    ASSERT_TRUE(waitForClose());
    const QStringList arguments =
        pelo::profile::records("commands").last()["arguments"].toVariant().toStringList();
    EXPECT_THAT(arguments.join(' ').toStdString(), testing::HasSubstr("sharepanel_export_pdf"));
    EXPECT_TRUE(toolRuns().isEmpty());
}

TEST_F(ShareExportOnDesktop, WaitsForTheToolsToLoadAndRunsOnce)
{
    configureHost("apps/lazy", true);
    shareLocalFile(writeFile("documents/plan.docx"));
    ASSERT_TRUE(waitUntil([this] { return button("btn_export_img"); }));
    button("btn_export_img")->click();
    button("btn_export_pdf")->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_THAT(loggedLines("knuvcloudmodule"),
                testing::Contains("doLocalExport KAppMgr::loadFinished connect: 1"));

    ASSERT_TRUE(waitForClose());
    emit KAppMgr::getInstance()->loadFinished();
    ASSERT_EQ(toolRuns().size(), 1);
    EXPECT_EQ(toolRuns()[0]["appId"], "parvane");
}

TEST_F(ShareExportOnDesktop, ImagePdfDownloadsTheFileAndSurvivesTheServicesDeath)
{
    const auto isWaiting = [this] {
        return static_cast<KLiteButton *>(button(imagePdfTile))->hasWaitingStyle();
    };
    service.holdTransfers();
    shareCloudFile(service.addFile({{"name", "plan.pdf"}}, "the plan"));
    click(imagePdfTile);
    ASSERT_TRUE(service.waitFor("downloadFileFromCloud"));
    processPendingEvents();
    EXPECT_TRUE(isWaiting());
    service.kill();
    ASSERT_TRUE(waitForToast("Network error"));
    EXPECT_FALSE(isWaiting());

    service.start();
    click(imagePdfTile);
    ASSERT_TRUE(waitUntil([] { return !toolRuns().isEmpty(); }));
    const QJsonObject parameters = toolRuns()[0]["params"].toObject();
    EXPECT_EQ(parameters["action"], "Brevamir");
    EXPECT_EQ(readFile(parameters["file"].toString()), "the plan");
    EXPECT_FALSE(isWaiting());
    EXPECT_TRUE(window->isVisible());
}
