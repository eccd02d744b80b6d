/*
 * Runs the procedures that change a share link: opening it, setting its permission, closing or
 * cancelling it, and stopping collaboration. The tests compare the request that reached the
 * SyncService with the file and the parameters given, then look at the page, toast and link that
 * come back. Opening a link for copying also writes to the clipboard and the settings, so those
 * are checked as well. State is kept in the service between calls, and later steps of a test build
 * on earlier ones.
 */
#include "procedures/run_procedure.h"
#include "support/journals.h"
#include "zephclient/zeph_util.h"

#include <pelo/settings.h>

#include <QClipboard>
#include <QGuiApplication>

namespace {

const QJsonValue runOnFile(const QString &action, const QByteArray &extraParams = "{}")
{
    QJsonObject params = json(R"({"fileId": "100", "groupId": "20", "fileName": "plan.docx"})");
    const QJsonObject extra = json(extraParams);
    // The extra parameters come last and win, so {"fileName": "A.DOCX"} replaces "plan.docx" while
    // the ids stay.
    for (const QString &key : extra.keys())
        params[key] = extra[key];
    return runProcedure(action, params);
}

} // namespace

TEST(ShareLinkOnDesktop, IsOpenedCopiedChangedClosedAndCancelled)
{
    SyncService service;
    service.addFile({{"id", "100"}});
    const QJsonValue opened = runOnFile("EnableShareLink", R"({"shareByCopyLink": true})")["out"];
    EXPECT_EQ(opened["toastText"], "The link has been copied, currentlyanyoneeditable");
    EXPECT_TRUE(QGuiApplication::clipboard()->ownsClipboard());
    // The copied text holds the file name without its extension, followed by the address from the
    // very same answer.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "[tarvik document] plan " + opened["linkinfo"]["link_url"].toString());
    // Opening the link also records, for this file, that the guide is not to be shown; the setting
    // is stored as text.
    EXPECT_EQ(pelo::KNUVCloudSettings().value(KZephUtil::shareGuideKey("100", "showUserEducation")),
              "false");

    // The link's id is taken from the answer to the opening call, so this works only once that
    // call has succeeded.
    const auto setStatus = [&](const QString &status) {
        const QJsonObject data = {{"range", "anyone"}, {"permission", "read"}, {"status", status}};
        return runProcedure("SetPermission",
                            {{"fileId", "100"},
                             {"linkId", opened["linkinfo"]["sid"]},
                             {"data", data}})["out"]["link"];
    };
    EXPECT_EQ(setStatus("open")["permission"], "read");
    EXPECT_EQ(setStatus("close")["status"], "close");
    // Exactly one such call: closing uses this method, and changing the permission of the open
    // link must not.
    EXPECT_EQ(service.count("closeLinkV5"), 1);

    EXPECT_EQ(runOnFile("CancelShareLink")["out"]["toast"],
              json(R"({"toastType": 1, "text": "cancel share success"})"));
    // Asking again shows that the cancellation changed the state in the service and not just the
    // toast.
    EXPECT_EQ(runOnFile("FetchShareBaseInfo")["page"], "Page_NoShare");
}

TEST(ShareLinkOnDesktop, AnswerWithoutALinkToCopyFailsAndLeavesTheClipboard)
{
    configureHost("account/companyId", "7");
    SyncService service;
    service.addFile({{"id", "100"}});
    service.addGroup(json(R"({"id": "20", "defaultRangeId": 2})"));
    // An address that is missing, empty, blank, null or not a text must count as no link. The last
    // row has the corpId of the account's company, which sends the request through openShareDCM,
    // where the link sits under another key.
    const struct
    {
        const char *method, *linkKey, *link, *params;
    } cases[] = {
        {"operationShareLinkV5", "linkinfo", "{}", "{}"},
        {"operationShareLinkV5", "linkinfo", R"({"link_url": ""})", "{}"},
        {"operationShareLinkV5", "linkinfo", R"({"link_url": "  "})", "{}"},
        {"operationShareLinkV5", "linkinfo", R"({"link_url": {"href": "https://x"}})", "{}"},
        {"openShareDCM", "file_link_info", R"({"link_url": null})", R"({"corpId": "7"})"},
    };
    for (const auto &[method, linkKey, link, params] : cases) {
        SCOPED_TRACE(link);
        // A known text is put there first, so that any write by the procedure shows.
        QGuiApplication::clipboard()->setText("what the user had");
        QJsonObject response = json(R"({"result": "ok", "fileinfo": {"fname": "plan.docx"}})");
        response[linkKey] = json(link);
        service.respond(method, response);
        QJsonObject copying = json(params);
        copying["shareByCopyLink"] = true;
        const QJsonValue result = runOnFile("EnableShareLink", QJsonDocument(copying).toJson());
        // Lets queued work run before the clipboard is read; a write that was merely postponed
        // would otherwise go unnoticed.
        processPendingEvents();

        EXPECT_EQ(result["success"], false);
        EXPECT_EQ(toastOf(result), networkError);
        EXPECT_TRUE(result["out"]["toastText"].isUndefined());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "what the user had");
        service.restore(method);
    }
}

TEST(ShareLink, RequestFollowsTheFileAndTheWish)
{
    SyncService service;
    service.addFile({{"id", "100"}});
    // Each row names just the request fields it cares about. "commentable" is sent as read plus
    // the extra permission "comment". For a secure file the wish for read gives way to write with
    // the status "close". Booleans in the parameters become the texts "true" and "false".
    const std::pair<const char *, const char *> cases[] = {
        {"{}", R"({"permission": "write", "range": "anyone", "status": "open", "reset": "false",
                   "clink": "true", "extraPermList": ""})"},
        {R"({"sharePermission": "commentable"})",
         R"({"permission": "read", "extraPermList": "comment"})"},
        {R"({"sharePermission": "Editable", "fileName": "A.DOCX"})", R"({"permission": "read"})"},
        {R"({"permission": "read", "secureFile": true, "corpId": "7"})",
         R"({"permission": "write", "status": "close"})"},
        {R"({"reset": true, "clink": false})", R"({"reset": "true", "clink": "false"})"},
    };
    for (const auto &[params, sent] : cases) {
        // Forgets the requests of the row before, so that value(0) is the one made by this row.
        service.clearRequests();
        // No row asks for copying, so no text about a copied link may appear.
        EXPECT_TRUE(runOnFile("EnableShareLink", params)["out"]["toastText"].isUndefined());
        EXPECT_EQ(sameKeysAs(json(sent), service.calls("operationShareLinkV5").value(0)),
                  json(sent));
    }

    // The refusal carries the message "Wait", yet no toast is shown: this code opens a page of its
    // own, whose address repeats the code.
    service.refuse("operationShareLinkV5", "TemporarilyBlockSharing", "Wait");
    const QJsonValue blocked = runOnFile("EnableShareLink");
    EXPECT_EQ(blocked["page"], "Page_CertificationForbidden");
    EXPECT_EQ(toastOf(blocked), "");
    EXPECT_TRUE(blocked["out"]["web"]["url"].toString().endsWith(
        "shareV3Common?fid=100&type=KPCCertificationForbidden&codeType=TemporarilyBlockSharing"));
}

TEST(ShareLinkOnDesktop, CompanyFileGetsTheNarrowerOfItsPresetAndAllowedRange)
{
    configureHost("account/companyId", "7");
    SyncService service;
    service.addFile({{"id", "100"}});
    // A higher range number means a narrower audience. In the first row the preset 1 is held back
    // by the widest range "group" and becomes 3; in the second the preset 2 is already narrower
    // than "anyone" and stays 2. The inherited 1 of the last row is sent as it is, together with
    // compoundId "1".
    const struct
    {
        const char *group, *range, *compoundId, *audience;
    } cases[] = {
        {R"({"id": "20", "defaultRangeId": 1, "widestRange": "group"})", "3", "0",
         "specify users only"},
        {R"({"id": "20", "defaultRangeId": 2, "widestRange": "anyone"})", "2", "0",
         "members of this company"},
        {R"({"id": "20", "inheritedRangeId": 1})", "1", "1", "anyone"},
    };
    for (const auto &[group, range, compoundId, audience] : cases) {
        service.addGroup(json(group));
        service.clearRequests();
        const QJsonValue result =
            runOnFile("EnableShareLink", R"({"corpId": "7", "shareByCopyLink": true})");
        EXPECT_TRUE(result["out"]["toastText"].toString().endsWith(audience + QString("can view")));
        // This request follows the opening of the link; waiting for it keeps it from turning up
        // after the next row has cleared the list.
        ASSERT_TRUE(service.waitFor("notifyAllClientActionsMap"));
        // The order matters: both company answers are needed to work out the range before the link
        // is opened.
        EXPECT_EQ(service.methods().mid(0, 3),
                  QStringList(
                      {"getCompanyFilePermission", "getCompanyPermissionRanges", "openShareDCM"}));
        const QJsonObject sent = service.calls("openShareDCM").value(0);
        EXPECT_EQ(sent["range"], range);
        EXPECT_EQ(sent["compoundId"], compoundId);
    }
}

TEST(ShareLink, CompanyAnswersWithoutPermissionsOpenTheLinkWithDefaults)
{
    configureHost("account/companyId", "7");
    SyncService service;
    service.addFile({{"id", "100"}});
    service.addGroup(json(R"({"id": "20", "defaultRangeId": 2, "widestRange": "company"})"));
    // A null ranges answer is the service's own.
    const struct
    {
        const char *folderAnswer;
        const char *rangesAnswer;
        const char *sent;
    } cases[] = {
        {"{}", nullptr,
         R"({"compoundId": "0", "range": "2", "compoundType": "preset", "period": "0"})"},
        {R"({"exist": false})", "{}",
         R"({"compoundId": "0", "compoundName": "", "range": "0", "compoundType": "preset",
             "period": "0"})"},
    };
    for (const auto &[folderAnswer, rangesAnswer, sent] : cases) {
        SCOPED_TRACE(folderAnswer);
        service.clearRequests();
        service.respond("getCompanyFilePermission", json(folderAnswer));
        if (rangesAnswer)
            service.respond("getCompanyPermissionRanges", json(rangesAnswer));
        const QJsonValue result = runOnFile("EnableShareLink", R"({"corpId": "7"})");
        EXPECT_EQ(result["success"], true);
        EXPECT_EQ(toastOf(result), "");
        EXPECT_FALSE(result["out"]["file_link_info"]["link_url"].toString().isEmpty());
        EXPECT_EQ(sameKeysAs(json(sent), service.calls("openShareDCM").value(0)), json(sent));
        // The folder answer is replaced in every row, but the ranges answer is not, so it has to
        // be reset here.
        service.restore("getCompanyPermissionRanges");
    }
}

TEST(ShareLink, FailureToStopOrCancelAlwaysHasAMessage)
{
    SyncService service;
    service.addFile(json(R"({"id": "100", "link": {"sid": "abc"}})"));
    // Needs just the link's id; the file is found through the sid given above.
    const auto stop = [] { return runProcedure("ShareStopCollaboration", {{"linkId", "abc"}}); };
    EXPECT_EQ(stop()["success"], true);
    EXPECT_EQ(service.file("100")["link"].toObject()["collaboration"], false);

    // This code has a sentence of its own.
    service.refuse("setupLinkPermissionV5", "notGroupMember");
    EXPECT_EQ(toastOf(stop()), "No permission to close collaboration. Contact creator");
    // Even a refusal whose code reads "ok" must end with a message, here the general one.
    service.refuse("setupLinkPermissionV5", "ok");
    EXPECT_EQ(toastOf(stop()), "Cannot close collaboration now. Retry later");

    service.answer("cancelFileShare", {{"result", "fileNotExists"}}, 1);
    EXPECT_EQ(toastOf(runOnFile("CancelShareLink")),
              "The file (folder) does not exist or has been deleted.");
    // An empty answer has no result to explain, so the fixed text is used instead of a blank
    // toast.
    service.answer("cancelFileShare", {}, 1);
    EXPECT_EQ(toastOf(runOnFile("CancelShareLink")), "cancel share failed");
}

TEST(ShareLink, AnswerThatCannotBeReadIsAFailure)
{
    useOlderShareWindows();
    SyncService service;
    // The sourcePath equals the localPath that the MakeShareUpload row hands over.
    service.addFile(json(R"({"id": "100", "sourcePath": "/docs/plan", "link": {"sid": "abc"}})"));
    // Builds the parameters without running anything; the loop below does that once the method is
    // garbled.
    const auto setStatus = [](const char *status) {
        const QJsonObject data = {{"range", "anyone"}, {"permission", "read"}, {"status", status}};
        return QJsonObject{{"fileId", "100"}, {"linkId", "abc"}, {"data", data}};
    };
    const QJsonObject file = json(R"({"fileId": "100", "groupId": "20"})");
    // Closing a link appears twice because it depends on two answers, and either one may be
    // unreadable. The toast depends on the action too: an unreadable getShareInfoByIdV5 gives the
    // network error in GetShareLinkInfo but the sentence about the link in FetchShareBaseInfo.
    // FetchCollaborators is the one action that fails without a toast.
    const struct
    {
        const char *action;
        QJsonObject params;
        const char *garbled;
        const char *toast;
    } cases[] = {
        {"SetPermission", setStatus("open"), "setupLinkPermissionV5", networkError},
        {"SetPermission", setStatus("close"), "getShareInfoByIdV5", networkError},
        {"SetPermission", setStatus("close"), "closeLinkV5", networkError},
        {"FetchCollaborators", {{"linkId", "abc"}}, "getCollaborators", ""},
        {"FetchSharePermissions", json(R"({"fileId": "100", "groupId": "20", "corpId": "7"})"),
         "getCompanyPermissionRanges", networkError},
        {"MakeShareUpload", {{"localPath", "/docs/plan"}}, "operationShareLinkV5", networkError},
        {"EnableShareLink", file, "operationShareLinkV5", networkError},
        {"GetShareLinkInfo", file, "getShareInfoByIdV5", networkError},
        {"GetMetaData", file, "getFileInfoV5", networkError},
        {"FetchShareBaseInfo", file, "getFileInfoV5", networkError},
        {"FetchShareBaseInfo", file, "getShareInfoByIdV5", "Failed to get link, please try again"},
    };
    for (const auto &[action, params, garbled, toast] : cases) {
        SCOPED_TRACE(garbled);
        service.garble(garbled);
        const QJsonValue result = runProcedure(action, params);
        EXPECT_EQ(result["success"], false);
        EXPECT_EQ(toastOf(result), toast);
        // Makes the method readable again, so that each row fails on the answer it names and not
        // on one left over from before.
        service.restore(garbled);
    }
}
