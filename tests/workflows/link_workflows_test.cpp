#include "share/common/share_source.h"
#include "share/procedures/share_urls.h"
#include "workflows/running_workflow.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace testing;

namespace {

struct SharedFile : Test
{
    void SetUp() override
    {
        service.addFile(json(R"({"id": "42", "link": {"sid": "s42"},
                                 "collaborators": [{"id": "7", "name": "Kim", "online": true}]})"));
    }

    SyncService service;
};

using SharedFileOnDesktop = SharedFile;

const char makeEditable[] =
    R"({"linkId": "s42", "data": {"range": "anyone", "permission": "write", "status": "open"}})";

} // namespace

TEST_F(SharedFile, RefreshShowsAChangedPermissionAndACancelledLink)
{
    leaveSyncAssistMode();
    RunningWorkFlow update(ShareEnum::UpdatePermission, fileParams(makeEditable));
    update.waitFor(1);
    EXPECT_TRUE(update.outputs[0].ok);

    RunningWorkFlow refresh(ShareEnum::RefreshShare, fileParams());
    refresh.waitFor(3);
    EXPECT_EQ(refresh.outputs[0].at("out/link/permission"), "write");
    EXPECT_THAT((QList{refresh.outputs[1].at("action"), refresh.outputs[2].at("action")}),
                UnorderedElementsAre("FetchCollaborators", "FetchSharePermissions"));

    EXPECT_THAT(RunningWorkFlow(ShareEnum::CancelShare, fileParams()).waitFor(1),
                ElementsAre("Page_Loading RefreshShare toast"));
    refresh.workflow->run(fileParams());
    EXPECT_EQ(refresh.waitFor(4)[3], "Page_NoShare");
    EXPECT_EQ(refresh.outputs[3].at("out/link/sid").toString(), "");
}

TEST_F(SharedFile, FailedStepsAreReportedAsFailuresAndLeadNowhere)
{
    service.fail("setupLinkPermissionV5");
    service.fail("cancelFileShare");
    for (const auto kind :
         {ShareEnum::UpdatePermission, ShareEnum::CancelShare, ShareEnum::StopCollaboration}) {
        RunningWorkFlow flow(kind, fileParams(makeEditable));
        flow.waitFor(1);
        EXPECT_FALSE(flow.outputs[0].ok) << kind;
        EXPECT_FALSE(flow.outputs[0].json.contains("nextWorkFlow")) << kind;
    }
}

TEST_F(SharedFile, EndingAShareFromItsDocumentAsksForAnActionInstead)
{
    const QJsonObject params = fileParams(R"({"linkId": "s42"})");
    const auto outcome = [&](ShareEnum::PageWorkFlow kind) {
        return RunningWorkFlow(kind, params).waitFor(1).first();
    };
    EXPECT_EQ(outcome(ShareEnum::StopCollaboration), "PreCheckoutInfo");
    KNuvShare::setCurrentShareSource(ShareEnum::RozuraVadiv);
    EXPECT_EQ(outcome(ShareEnum::StopCollaboration), "Action_StopCollaboration");
    EXPECT_EQ(outcome(ShareEnum::CancelShare), "Page_Loading Action_PageClose toast");
}

TEST_F(SharedFile, RestartServesTheRequestedActionAgain)
{
    service.fail("getFileInfoV5", 1);
    RunningWorkFlow flow(ShareEnum::PageSwitchRefresh,
                         fileParams(R"({"action": "Action_Setting", "data": {"fileid": "42"}})"));
    flow.waitFor(1);
    flow.workflow->restart();
    EXPECT_THAT(flow.waitFor(2), ElementsAre("failed", "Page_Setting"));
    EXPECT_EQ(service.count("getFileInfoV5"), 2);
}

TEST_F(SharedFile, ResetGivesANewLink)
{
    RunningWorkFlow flow(ShareEnum::PageSwitchRefresh,
                         fileParams(R"({"action": "Action_ResetLink"})"));
    flow.waitFor(1);
    EXPECT_EQ(flow.outputs[0].at("nextWorkFlow"), "RefreshShare");
    EXPECT_NE(service.file("42")["link"].toObject()["sid"].toString(), "s42");
}

TEST(PageSwitchRefresh, ActionsLeadToTheirPages)
{
    const struct
    {
        const char *action, *data, *summary, *address;
    } cases[] = {
        {"Action_MemberManager", "{}", "Page_MemberManager", "newSettings?fid=9&tab=collaborators"},
        {"Action_Wechat", R"({"permission": "write"})", "Page_WeChat",
         "shareV3Common?fid=9&type=KShareCode&codeType=MiniCode&permission=w&hasPerm=1"},
        {"Action_QQ", R"({"action": "Action_ResetLink"})", "failed toast", ""},
        {"Action_PageJump", R"({"nextPage": "scan", "permission": "comment"})", "Page_QRCode",
         "shareV3Common?fid=9&type=KShareCode&codeType=QrCode&scanType=scanCode&hasPerm=1"},
        {"Action_PageJump", R"({"nextPage": "member"})", "Page_VeskMember",
         "shareComponents?fid=9&type=KPCMemberSelector"},
        {"Action_PageJump", R"({"nextPage": "waterMask"})", "Page_WaterMask",
         "shareV3Common?fid=9&type=KPCWaterMarkSetting"},
        {"Action_PageJump", R"({"nextPage": "members"})", "Page_CollaborationList",
         "shareV3?source=newsharev3&fid=9&page=collaborators"},
        {"Action_PageJump", R"({"nextPage": "settings", "fileid": "9&page=share"})",
         "Page_Settings", "shareV3?source=newsharev3&fid=9%26page%3Dshare&page=settings"},
        {"Action_PageJump", R"({"nextPage": "cancelshare"})", "Page_Cancel", ""},
        {"Action_PageJump", R"({"nextPage": "Page_Empty"})", "Page_Empty", ""},
        {"Action_PageJump", "{}", "", ""},
        {"Action_CopyLink", "{}", "", ""},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(std::string(each.action) + each.data);
        QJsonObject data = json(each.data);
        if (!data.contains("fileid"))
            data["fileid"] = "9";
        RunningWorkFlow flow(ShareEnum::PageSwitchRefresh,
                             {{"action", each.action},
                              {"data", data},
                              {"canShare", true},
                              {"showCollaborationWeb", true}});
        EXPECT_EQ(summaries(flow.outputs).join('|'), each.summary);
        EXPECT_EQ(flow.outputs.value(0).at("out/web/url").toString(),
                  *each.address ? getOnlineDocsBaseUrl() + "/pcsharefile/" + each.address : "");
    }
}

TEST_F(SharedFileOnDesktop, OnlyALiveLinkIsCopied)
{
    QGuiApplication::clipboard()->setText("untouched");
    RunningWorkFlow flow(ShareEnum::OperationTrigger, fileParams(R"({"action": "Action_CopyLink",
        "data": {"expired": true, "action": "Action_ResetLink", "fname": "a", "linkUrl": "b"}})"));
    EXPECT_THAT(flow.waitFor(1), ElementsAre("failed toast"));
    EXPECT_EQ(flow.outputs[0].at("out/toast/trigger/action"), "Action_ResetLink");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "untouched");

    flow.workflow->run(fileParams(R"({"action": "Action_CopyLink",
        "data": {"fname": "plan", "linkUrl": "http://l/1", "PermissonActionText": "editable"}})"));
    flow.waitFor(2);
    // The page's text is set apart from the sentence.
    EXPECT_EQ(flow.outputs[1].at("out/toast/text"),
              QString("copy successful, %1editable%2").arg(QChar(0x2068), QChar(0x2069)));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "[TarVik docs] plan\nhttp://l/1");
}

TEST(RealNameAuthentication, AnswersWithTheErrorPageTheFormOrTheFinish)
{
    removePhoneNumber();
    configureHost("account/verified", false);
    SyncService service;
    service.stall("getUserIdentityInfo", 1);
    RunningWorkFlow flow(ShareEnum::RealNameAuthentication,
                         fileParams(R"({"noStartTimer": true, "data": {"clickType": "switch"}})"));
    flow.waitFor(1);
    service.kill();
    flow.waitFor(2);

    service.start();
    flow.workflow->restart();
    flow.waitFor(3);
    configureHost("account/verified", true);
    flow.workflow->restart();

    EXPECT_THAT(flow.waitFor(4),
                ElementsAre("waiting", "failed Page_Error toast", "Page_RealName",
                            "Page_Loading Action_FinishRealNameAuth"));
    EXPECT_EQ(flow.outputs[3].at("out/data").toObject(),
              json(R"({"clickType": "switch", "verifyResult": "verifySuccess"})"));
}
