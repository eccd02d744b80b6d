#include "support/fixture.h"
#include "support/journals.h"
#include "usagereport/flow_events.h"
#include "usagereport/local_to_cloud_collector.h"
#include "usagereport/open_pane_timing_collector.h"
#include "usagereport/page_events.h"
#include "usagereport/panel_events.h"

using namespace ShareDataCollectEvents;

TEST(FlowEvents, ShownStateTakesItsCreatorFromTheFile)
{
    reportShareFileShow("toast_creator_forbiddownload", {});
    reportShareFileShow("link_expired", json(R"({"fileId": "9",
        "fileInfo": {"fileid": "1", "groupid": "2", "owner_id": "100", "fname": "a.pdf"},
        "link": {"owner_id": "7", "permission": "write", "range": "anyone"}})"));

    EXPECT_THAT(
        usageEvents("share_file_cooperater"),
        testing::ElementsAre(json(R"({"type": "toast_creator_forbiddownload", "action": "show"})"),
                             json(R"({"type": "link_expired", "action": "show", "fileid": "1",
                        "groupid": "2", "fileownid": "100", "creatorid": "100", "filetype": "pdf",
                        "isfirstcreat": "0", "permission": "public_write", "iscreator": "1",
                        "islinkcreator": "1", "identity": "person"})")));
}

TEST(FlowEvents, CooperateResultDescribesOriginAndPosition)
{
    const QString event = "cooperation_function_cooperate_result";
    reportCooperateResult(false, {});
    EXPECT_TRUE(usageEvents(event).isEmpty());
    reportCooperateResult(false, {{"error", "refused"}});
    EXPECT_EQ(lastUsageEvent(event),
              json(R"({"cooperationtype": "1", "result": "fail", "error": "refused"})"));

    const QJsonObject in = json(R"({"appName": "nuv", "fileName": "a.docx", "fileId": "0",
        "localPath": "/tmp/a.docx", "groupInfo": {"groupType": "CorpTmp", "userRole": "Creator"}})");
    const std::pair<QByteArray, QByteArray> outputsAndKeys[] = {
        {"{}", R"({"result": "success", "filetype": "local", "position": "comp", "iscreator": "1",
                   "isgroup": "0", "component_type": "nuv", "creatorid": null})"},
        {R"({"fileId": "12", "subSource": "a:b:StartMenu"})",
         R"({"filetype": "roam_local", "position": "comp_more"})"},
        {R"({"fileId": "12", "localPath": "", "appName": "duviduzez"})",
         R"({"filetype": "roam_cloud", "position": "list_more"})"},
        {R"({"fileInfo": {"isNewCreateFile": true, "owner_id": "3"}, "appName": ""})",
         R"({"filetype": "newdoc", "creatorid": "3", "position": "outside_other"})"},
        {R"({"groupInfo": {"groupType": "normal"}, "fileId": "12", "appName": "zeph"})",
         R"({"filetype": "local", "isgroup": "1", "iscreator": null, "position": "outside_disk"})"},
    };
    for (const auto &[out, keys] : outputsAndKeys) {
        reportCooperateResult(true, {{"in", in}, {"out", json(out)}});
        EXPECT_EQ(sameKeysAs(json(keys), lastUsageEvent(event)), json(keys));
    }
}

TEST(FlowEvents, SendLocalFileChoosesItsEventByAction)
{
    configureHost("editionSwitches/SupportSendFileWindow", true);
    const QJsonObject escaped{{"CommonUploadToCloudSource", R"({\"clickSource\":\"menu\"})"}};
    const QJsonObject broken{{"CommonUploadToCloudSource", "{"}, {"opSource", "startpage"}};
    reportSendLocalFileFlow(escaped, "", "show", "v", "", {{"position", "desktop"}});
    reportSendLocalFileFlow(broken, "download", "show", "v", "", {});
    reportSendLocalFileFlow({}, "", "operation", "v", "cancel", {});
    reportSendLocalFileFlow({}, "", "click", "v", "cancel", {});

    EXPECT_EQ(pelo::profile::records("events").size(), 3);
    EXPECT_EQ(lastUsageEvent("cloud_function_sendlocal_success"),
              json(R"({"function": "sent_local_file", "panel_version": "v", "click_source": "menu",
                       "motion": "show", "position": "desktop"})"));
    EXPECT_EQ(lastUsageEvent("cloud_function_download_show"),
              json(R"({"function": "sent_local_file", "panel_version": "file_drag",
                       "panel_status": "download", "click_source": "startpage"})"));
    EXPECT_EQ(lastUsageEvent("cloud_function_download_click")["operation"], "cancel");
}

TEST(PageEvents, LeaveTimeOnlyWhileLoadingAndOutlinesCountOnlyForClicks)
{
    reportShareFileClose("marlo_loaded", 2500);
    reportShareFileClose("marlo_loading", 2500);
    EXPECT_THAT(usageEvents("share_file_close"),
                testing::ElementsAre(json(R"({"process": "marlo_loaded"})"),
                                     json(R"({"process": "marlo_loading", "leavetime": "2500"})")));

    reportShareFileGuideShow("otl");
    reportShareFileGuideClick("otl", "click_open_cloudfile");
    EXPECT_EQ(lastUsageEvent("share_file_guide_show")["apptype"], "other");
    EXPECT_EQ(lastUsageEvent("share_file_guide_click")["apptype"], "fp");
}

TEST(UsageReporting, WithoutDataCollectionNothingIsPostedOrLost)
{
    configureHost("unavailable/dcInfo", true);
    reportShareFileCooperater({}, {}, "create", "show", {}, {}, {}, {});
    reportShareFileNewSetting({}, {}, "create", "show", {}, {}, {}, {});
    reportShareFileShow("share_stop", {});
    reportCooperateResult(false, {{"error", "refused"}});
    reportSendLocalFileFlow({}, {}, "show", {}, {}, {});
    reportShareFileOpen();
    reportShareFilePopupProcess(1, {}, "cef_load", "fail", "timeout");

    auto *flows = KCooperateInfoCollectLocalToCloud::instance();
    flows->recordStartInfo("12", "a.docx", "opencooperate", 5);
    flows->reportLocalToCloudFinish("12", true, true, {});
    auto *timing = KOpenPaneTimingCollector::instance();
    timing->start({});
    timing->reportFinish(true, "finish", {});

    EXPECT_TRUE(pelo::profile::records("events").isEmpty());
    EXPECT_EQ(flows->readULongLong("12", "starttime"), 5u);
    EXPECT_NE(timing->startTime(), 0);
}
