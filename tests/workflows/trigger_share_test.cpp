/*
 * Runs the TriggerShare workflow against a test service and compares its outputs, in order, with
 * the service methods it called. Building a RunningWorkFlow starts the run, so a test sets up the
 * service and the host settings first. Outputs pile up in the flow over all its runs, and waitFor
 * takes the total number expected and returns their summaries. Calls are counted by the fixture's
 * service, which the workflows of one test share.
 */
#include "workflows/running_workflow.h"

using namespace testing;

namespace {

struct TriggerShare : Test
{
    // Id 42 comes back in the expected page address and in the updateFile call further down, so a
    // change here has to be made there too.
    void SetUp() override { service.addFile({{"id", "42"}}); }

    SyncService service;
    // The tests of identity and certification leave out skipAuthRealName, as that step has to run
    // in them.
    const QJsonObject direct = fileParams(R"({"directOpenShare": true, "skipAuthRealName": true})");
};

} // namespace

TEST_F(TriggerShare, SlowIdentityShowsTheWaitingButtonAndThenEnablesTheLinkOnce)
{
    removePhoneNumber();
    // Held back before the run starts, so that the waiting output is certain to come ahead of the
    // identity answer.
    service.stall("getUserIdentityInfo");
    RunningWorkFlow flow(ShareEnum::TriggerShare, fileParams(R"({"directOpenShare": true})"));
    flow.waitFor(1);
    service.restore("getUserIdentityInfo");

    EXPECT_THAT(flow.waitFor(4),
                ElementsAre("Page_OpenShare waiting", "ready", "Page_NoShare", "RefreshShare"));
    EXPECT_EQ(flow.outputs[3].at("cloudDocumentOpenShare"), true);
    // Waits for the call to reach the service, since the outputs alone do not show that it has
    // arrived.
    ASSERT_TRUE(service.waitFor("updateCooperationStatus"));
    EXPECT_EQ(service.count("operationShareLinkV5"), 1);
}

TEST_F(TriggerShare, NoLinkIsEnabledWhileTheShareStateIsUnknown)
{
    service.fail("getShareInfoByIdV5", 1);
    RunningWorkFlow flow(ShareEnum::TriggerShare, direct);
    EXPECT_THAT(flow.waitFor(1), ElementsAre("failed Page_Error toast"));

    service.refuse("getShareInfoByIdV5", "lightlinkForbid");
    // A second run of the same workflow: the first left one output at index 0, so index 2 is the
    // second output of this run.
    flow.workflow->run(fileParams(R"({"directOpenShare": true})"));
    flow.waitFor(3);
    EXPECT_EQ(flow.outputs[2].at("page"), "Page_Violations");
    EXPECT_TRUE(flow.outputs[2]
                    .at("out/web/url")
                    .toString()
                    .endsWith("/pcsharefile/shareComponents?fid=42&type=KPCShareForbidden"));

    // Steps run in order, so a link step would have come before this one.
    RunningWorkFlow(ShareEnum::RefreshShare, fileParams()).waitFor(1);
    EXPECT_EQ(service.count("operationShareLinkV5"), 0);
}

TEST_F(TriggerShare, UnverifiedUserGetsTheCertificationPageAndNoLink)
{
    removePhoneNumber();
    configureHost("account/verified", false);
    RunningWorkFlow flow(ShareEnum::TriggerShare,
                         fileParams(R"({"directOpenShare": true, "showCollaborationWeb": true})"));
    // Waits for the page by name, as the number of outputs before it is not part of what is
    // tested.
    ASSERT_TRUE(waitUntil([&] { return summaries(flow.outputs).contains("Page_RealName"); }));
    EXPECT_TRUE(flow.outputs.last()
                    .at("out/web/url")
                    .toString()
                    .endsWith("/pcsharefile/shareV3Common?type=KPCCertification"));
    // The run stops at the certification page, before it asks for the file.
    EXPECT_EQ(service.count("getFileInfoV5"), 0);
}

TEST_F(TriggerShare, WaitingApplicationIsToldAndTheDialogCloses)
{
    QJsonObject params = direct;
    params["needNotifyAppPersonWebPageLoadStatus"] = true;
    RunningWorkFlow newLink(ShareEnum::TriggerShare, params);
    newLink.waitFor(3);
    EXPECT_EQ(newLink.outputs[1].summary(), "Action_SetShareWindowNotModality");
    EXPECT_EQ(newLink.outputs[2].at("out/nextAction"), "Action_PageClose");
    ASSERT_EQ(newLink.reports.size(), 1);
    EXPECT_EQ(newLink.reports[0]["source"].toString(), "UnkonwSource");

    params["bPageNeedToClose"] = false;
    RunningWorkFlow existingLink(ShareEnum::TriggerShare, params);
    existingLink.waitFor(2);
    EXPECT_EQ(existingLink.outputs[1].at("out/nextAction"), "Action_SetShareWindowNotModality");
    EXPECT_TRUE(service.waitFor("notifyAllClientActionsMap", 2));
    // Counts both runs: the first enabled the link, and the second found it there and sent no
    // further link request.
    EXPECT_EQ(service.count("operationShareLinkV5"), 1);
}

TEST_F(TriggerShare, RefusedLinkReturnsToTheOpenSharePageButABlockedAccountGetsItsOwn)
{
    service.refuse("operationShareLinkV5", "permissionDenied", "no");
    RunningWorkFlow refused(ShareEnum::TriggerShare, direct);
    EXPECT_EQ(refused.waitFor(2)[1], "failed Action_SwitchToOpenSharePage RefreshShare toast");
    // The status update follows an enabled link, so a refusal must end the run before it.
    EXPECT_EQ(service.count("updateCooperationStatus"), 0);

    service.refuse("operationShareLinkV5", "PermanentlyBlockSharing");
    RunningWorkFlow blocked(ShareEnum::TriggerShare, direct);
    EXPECT_EQ(blocked.waitFor(2)[1], "failed Page_CertificationForbidden");
}

TEST_F(TriggerShare, LocalDocumentIsUploadedAndThenRefreshed)
{
    RunningWorkFlow flow(ShareEnum::TriggerShare,
                         {{"directOpenShare", true},
                          {"skipAuthRealName", true},
                          {"localPath", writeFile("new.docx")}});
    // The workflow does not upload by itself: it puts out an action for its host and names the
    // workflow to run next.
    flow.waitFor(1);
    EXPECT_EQ(flow.outputs[0].at("action"), "MakeShareUpload");
    EXPECT_EQ(flow.outputs[0].at("nextWorkFlow"), "RefreshShare");
}

TEST_F(TriggerShare, OutsideSyncAssistThePageWaitsForBothChecks)
{
    leaveSyncAssistMode();
    removePhoneNumber();
    service.updateFile("42", json(R"({"link": {}})"));
    service.stall("getUserIdentityInfo");
    RunningWorkFlow flow(ShareEnum::TriggerShare, fileParams());
    flow.waitFor(1);
    // While the identity answer is held, the collaborators are asked for but no page may appear.
    EXPECT_EQ(flow.outputs[0].at("action"), "FetchCollaborators");

    service.restore("getUserIdentityInfo");
    EXPECT_EQ(flow.waitFor(2)[1], "Page_PersonalShare");
    EXPECT_TRUE(flow.outputs[1].at("out/link/link_url").isString());
}

TEST_F(TriggerShare, PageOfAnEarlierDocumentIsNotShownAfterAFailedCheckout)
{
    leaveSyncAssistMode();
    removePhoneNumber();
    configureHost("account/verified", false);
    RunningWorkFlow flow(ShareEnum::TriggerShare, fileParams());
    ASSERT_TRUE(waitUntil([&] { return summaries(flow.outputs).contains("Page_RealName"); }));

    // The certification answers only after the checkout of the next document has failed.
    configureHost("account/verified", true);
    service.stall("getUserIdentityInfo");
    service.fail("getMetaDataInfoByFilePath");
    // Later outputs are counted from here, because the first run may have put out more than the
    // certification page.
    const qsizetype before = flow.outputs.size();
    flow.workflow->run({{"localPath", writeFile("next.docx")}});
    EXPECT_EQ(flow.waitFor(before + 1).last(), "failed toast");
    service.restore("getUserIdentityInfo");
    flow.waitFor(before + 2);
    // The late answer still updates the verified state, but it must bring no page: that page would
    // belong to the first document, while the user has asked for the second.
    EXPECT_EQ(flow.outputs.last().at("page").toString(), "");
    EXPECT_EQ(flow.outputs.last().at("out/verified"), true);
}
