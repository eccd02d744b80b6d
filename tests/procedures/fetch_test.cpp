/*
 * Runs the procedures that gather metadata, link, group, collaborator and permission data, and
 * checks the value each returns: page, error, toast and the "out" object. A SyncService is filled
 * with files and groups first, and single methods are then refused, delayed or given odd answers.
 * Several tests also inspect the requests that reached the service, since which ones are sent, and
 * after which reply, is part of the behaviour. Tests that call useOlderShareWindows do so before
 * the service is created and expect the page, button and link texts in the result.
 */
#include "procedures/run_procedure.h"
#include "support/journals.h"
#include "zephclient/zeph_util.h"

namespace {

// Leaves the group out, so it has to come from the metadata; byIds names it from the start.
const QJsonObject byId = {{"fileId", "100"}};
const QJsonObject byIds = {{"fileId", "100"}, {"groupId", "20"}};

const QJsonValue fetch(const QJsonObject &params = byId)
{
    return runProcedure("FetchShareBaseInfo", params);
}

const QJsonValue fetchPermissions(const QByteArray &extraParams)
{
    // The ids are written after the extra parameters and so replace any given there under the same
    // names.
    QJsonObject params = json(extraParams);
    params["fileId"] = "100";
    params["groupId"] = "20";
    return runProcedure("FetchSharePermissions", params);
}

// Each as "range/permission/status", with "-" in front when it cannot be chosen.
QStringList choicesOf(const QJsonValue &result)
{
    // A disabled choice for anyone, read and open becomes "-anyone/read/open". A missing "enable"
    // counts as disabled, and a result without a list gives an empty list, because looking up
    // absent keys yields undefined.
    QStringList choices;
    const QJsonArray list = result["out"]["permissions"]["list"].toArray();
    for (const QJsonValue &choice : list) {
        choices << QString("%1%2/%3/%4")
                       .arg(choice["enable"].toBool() ? "" : "-", choice["range"].toString(),
                            choice["permission"].toString(), choice["status"].toString());
    }
    return choices;
}

QStringList permissionChoices(const QByteArray &extraParams)
{
    return choicesOf(fetchPermissions(extraParams));
}

} // namespace

TEST(FetchShareBaseInfo, GroupIsAskedAboutOnceTheMetadataNamesIt)
{
    SyncService service;
    // The id is one above 2^53, which a double cannot hold: passing through a JSON number would
    // change the final 3 to a 2. It must therefore stay text all the way to the result.
    service.addGroup({{"id", "9007199254740993"}, {"name", "Sales"}});
    service.addFile(json(R"({"id": "100", "groupId": "9007199254740993", "link": {}})"));
    // With the metadata held up, a group request sent too early would stand before the others in
    // the list of methods below.
    service.delay("getFileInfoV5", 100);
    service.delay("getGroupInfo", 100);

    const QJsonValue result = fetch({{"fileId", "100"}, {"provideWebData", true}});
    EXPECT_EQ(result["page"], "Page_OpenShare");
    EXPECT_EQ(result["out"]["groupId"], "9007199254740993");
    EXPECT_EQ(result["out"]["groupInfo"]["groupName"], "Sales");
    EXPECT_EQ(result["out"]["provideToWebData"].toObject().keys(),
              QStringList({"collaborator", "links", "metadata", "secure"}));
    QStringList methods = service.methods();
    // The place of this call among the others is not fixed, so it is taken out before the strict
    // comparison. Removing one entry also demands that it was sent exactly once.
    EXPECT_TRUE(methods.removeOne("updateDocsCommentSwitch"));
    EXPECT_EQ(methods,
              QStringList({"getFileInfoV5", "getShareInfoByIdV5", "getCollaboratorsOnlineCount",
                           "getGroupInfo", "getSecureFileInfo"}));
    // Flags are sent as the text "true", not as booleans. value(0) gives an empty object if there
    // was no call, so the comparison fails instead of reading past the end.
    EXPECT_EQ(service.calls("getFileInfoV5").value(0), json(R"({
        "fileId": "100", "bizSource": "newshare2022", "reqKeyExtend": "newshare2022",
        "include": "group", "review": "true", "from": "preview", "widthLink": "true",
        "bGetCooperationFlag": "true"})"));
}

TEST(FetchShareBaseInfo, SwitchesCollaborationAndCommentsOn)
{
    SyncService service;
    service.addFile(json(R"({"id": "100", "link": {"collaboration": false}})"));
    // The refusal covers the first attempt alone, so the second fetch below can switch
    // collaboration on.
    service.refuse("setupLinkPermissionV5", "serverError", {}, 1, 1);
    EXPECT_EQ(fetch()["error"], "setupLinkPermissionV5 fail rpc");

    EXPECT_EQ(fetch()["out"]["link"]["collaboration_switch"], "open");
    // The comment switch may still be under way when the procedure has returned, so the file is
    // polled.
    EXPECT_TRUE(waitUntil([&] { return service.file("100")["commentsEnabled"].toBool(); }));
}

TEST(FetchShareBaseInfo, RepliesAfterAFailureDoNothing)
{
    SyncService service;
    // Collaboration is off, which normally makes the fetch call setupLinkPermissionV5; the final
    // count of 0 is meaningful only because of that.
    service.addFile(json(R"({"id": "100", "link": {"collaboration": false}})"));
    service.fail("getShareInfoByIdV5", 1);
    const QJsonValue result = fetch(byIds);
    EXPECT_EQ(result["error"], "getShareInfoByIdV5 fail ipc");
    EXPECT_EQ(result["page"], "Page_Error");
    EXPECT_EQ(toastOf(result), networkError);

    // Now the metadata request fails instead, so the count covers a failure on either side.
    service.fail("getFileInfoV5");
    EXPECT_EQ(fetch(byIds)["success"], false);
    EXPECT_EQ(service.count("setupLinkPermissionV5"), 0);
}

TEST(FetchShareBaseInfo, RefusalsAreExplainedOrTolerated)
{
    useOlderShareWindows();
    SyncService service;
    service.addFile({{"id", "100"}});
    // The code matters as much as the method: getGroupInfo refused with "odd" gives an error page
    // and a toast, while "notGroupMember" leads to Page_NoShare and "lightlinkForbid" to
    // Page_Violations, both without a toast.
    const struct
    {
        const char *method, *code, *page, *toast;
    } cases[] = {
        {"getFileInfoV5", "FILENOTEXISTS", "Page_Error",
         "The file (folder) does not exist or has been deleted."},
        {"getCloudFileCreator", "permissionDenied", "Page_Error",
         "You do not have enough permission to operate"},
        {"getShareInfoByIdV5", "odd", "Page_Error", "Failed to get link, please try again"},
        {"getSecureFileInfo", "odd", "Page_Error", networkError},
        {"getGroupInfo", "odd", "Page_Error", networkError},
        {"getGroupInfo", "notGroupMember", "Page_NoShare", ""},
        {"getGroupInfo", "lightlinkForbid", "Page_Violations", ""},
    };
    for (const auto &[method, code, page, toast] : cases) {
        service.refuse(method, code, {}, 1, 1);
        const QJsonValue result = fetch();
        EXPECT_EQ(result["page"], page) << method << ' ' << code;
        EXPECT_EQ(toastOf(result), toast) << method << ' ' << code;
        // Lifts the refusal so that each row has one failing method.
        service.restore(method);
    }

    // The same code from the metadata request also yields a web address that carries the file id.
    // The error text calls the step getMetaData although the method refused is getFileInfoV5.
    service.refuse("getFileInfoV5", "lightlinkForbid");
    const QJsonValue violation = fetch();
    EXPECT_EQ(violation["error"], "getMetaData fail rpc: lightlinkForbid");
    EXPECT_EQ(violation["out"]["forbidden"], true);
    EXPECT_TRUE(violation["out"]["web"]["url"].toString().endsWith(
        "/pcsharefile/shareComponents?fid=100&type=KPCShareForbidden"));
}

TEST(FetchShareBaseInfo, LocalDocumentNeedsNoRequestAndAFormNoLink)
{
    useOlderShareWindows();
    SyncService service;
    // Only the last extension is dropped, so "a.b.docx" gets the title "a.b".
    const QJsonValue local = fetch({{"localPath", "/docs/a.b.docx"}, {"newFile", true}});
    EXPECT_EQ(local["page"], "Page_NoShare");
    EXPECT_EQ(local["out"]["text"]["title"], "a.b");
    EXPECT_EQ(local["out"]["fileInfo"]["isNewCreateFile"], true);
    EXPECT_TRUE(service.methods().isEmpty());

    service.addFile({{"id", "100"}, {"name", "poll.form"}});
    // The .form name makes the fetch succeed without asking for a link.
    EXPECT_EQ(fetch({{"fileId", "100"}, {"fileName", "poll.form"}})["success"], true);
    EXPECT_EQ(service.count("getShareInfoByIdV5"), 0);
}

TEST(ShareInfo, OlderWindowsGetThePageLinkAndButtonForEachState)
{
    useOlderShareWindows();
    SyncService service;
    // Sixty letters are enough to make the name be cut, which the "W…" further down looks for.
    service.addGroup({{"id", "21"}, {"role", "read_member"}, {"name", QString(60, 'W')}});
    // The first column is the file as JSON. An expireTime of 5 lies just after the epoch and has
    // passed, while 9999999999 is still far ahead. An expired link offers Action_ResetLink to
    // someone who can share, but with canShare false the button stays Action_CopyLink. A
    // secureGuid turns the owner's link status to "close".
    const struct
    {
        const char *file, *page, *action, *link;
    } cases[] = {
        {"{}", "Page_NoShare", "Action_OpenShare", R"({"link_url": null})"},
        {R"({"link": {"expireTime": 9999999999, "extraPermission": "comment"}})",
         "Page_PersonalShare", "Action_CopyLink",
         R"({"expired": null, "permission_text": "anyonecan comment", "owner_id": "100"})"},
        {R"({"link": {"expireTime": 5}})", "Page_PersonalShare", "Action_ResetLink",
         R"({"expired": true, "status": "open", "link_url": "Document sharing link has expired"})"},
        {R"({"link": {"expireTime": 5}, "canShare": false})", "Page_ReceiveShare",
         "Action_CopyLink", R"({"expired": true})"},
        {R"({"link": {}, "secureGuid": "g"})", "Page_PersonalShare", "Action_CopyLink",
         R"({"status": "close", "permission_text": "Only designated persons can access"})"},
        {R"({"link": {}, "secureGuid": "g", "ownerId": "7"})", "Page_ReceiveShare",
         "Action_CopyLink", R"({"permission": "write"})"},
    };
    for (const auto &[file, page, action, link] : cases) {
        const QJsonValue result = fetch({{"fileId", service.addFile(json(file))}});
        EXPECT_EQ(result["page"], page) << file;
        EXPECT_EQ(result["out"]["shareButton"]["action"], action) << file;
        // The actual link is reduced to the keys named in the row, so its other fields do not
        // matter.
        EXPECT_EQ(sameKeysAs(json(link), result["out"]["link"].toObject()), json(link));
    }

    // The extension is in capitals on purpose: it must still be recognised as media, for which the
    // address is built from the link's sid.
    service.addFile(
        json(R"({"id": "100", "groupId": "21", "name": "a.MP4", "link": {"sid": "s"}})"));
    const QJsonValue received = fetch()["out"];
    EXPECT_TRUE(received["link"]["link_url"].toString().endsWith("/view/media/l/s"));
    // The group's name is set apart from the sentence.
    EXPECT_TRUE(received["text"]["share_context3"].toString().endsWith(
        QString("W…%1] members have access").arg(QChar(0x2069))));

    // The account's company and the corpId of the group have to be equal for the company page to
    // appear.
    configureHost("account/companyId", "7");
    service.addGroup({{"id", "22"}, {"corpId", "7"}});
    const QJsonValue company =
        fetch({{"fileId", service.addFile(json(R"({"groupId": "22", "link": {}})"))}});
    EXPECT_EQ(company["page"], "Page_CompanyShare");
    EXPECT_EQ(company["out"]["corpId"], "7");
}

TEST(ShareInfo, ExpiryTimeIsTruncatedAndNonsenseMeansNone)
{
    useOlderShareWindows();
    SyncService service;
    service.addFile({{"id", "100"}});
    // The fraction is cut off, not rounded: 5.9 becomes "5", and 0.6 becomes "0", which means no
    // expiry. Numbers too large for an integer and values of another type end as "0" as well, and
    // none of these count as expired.
    const std::tuple<QJsonValue, const char *, bool> cases[] = {
        {5.9, "5", true},
        {"5", "5", true},
        {0.6, "0", false},
        {1e300, "0", false},
        {-1e300, "0", false},
        {QJsonObject{{"time", 5}}, "0", false},
        {9999999999.0, "9999999999", false},
    };
    for (const auto &[time, text, expired] : cases) {
        SCOPED_TRACE(text);
        QJsonObject link = json(R"({"sid": "s", "link_url": "https://l.localhost/s",
                                    "status": "open", "ranges": "anyone"})");
        // The time is placed in a hand-made reply, which lets it have any JSON type.
        link["expire_time"] = time;
        service.respond("getShareInfoByIdV5", {{"result", "ok"}, {"clink", link}});
        const QJsonValue shown = fetch()["out"]["link"];
        EXPECT_EQ(shown["expireTime"], text);
        EXPECT_EQ(shown["expired"].toBool(), expired);
    }
}

TEST(ShareInfo, MediaLinkNeedsTheLinksId)
{
    useOlderShareWindows();
    SyncService service;
    service.addFile(json(R"({"id": "100", "name": "a.MP4"})"));
    // A non-empty text is the one kind of sid that gives a media address. A missing one, an empty
    // one and an object all keep the link_url from the reply.
    const std::pair<QJsonValue, QString> cases[] = {
        {"s", "/view/media/l/s"},
        {QJsonValue(), "https://l.localhost/x"},
        {"", "https://l.localhost/x"},
        {QJsonObject{{"id", "s"}}, "https://l.localhost/x"},
    };
    for (const auto &[sid, link] : cases) {
        SCOPED_TRACE(link.toStdString());
        QJsonObject info = json(R"({"link_url": "https://l.localhost/x", "status": "open"})");
        // A null in the table stands for leaving the key out, not for sending null.
        if (!sid.isNull())
            info["sid"] = sid;
        service.respond("getShareInfoByIdV5", {{"result", "ok"}, {"clink", info}});
        EXPECT_TRUE(fetch()["out"]["link"]["link_url"].toString().endsWith(link));
    }
}

TEST(MetaData, SyncAssistPanelTakesItsPageFromAnythingButAViolation)
{
    SyncService service;
    service.addFile(json(R"({"id": "100", "link": {"sid": "abc"}})"));
    const QJsonObject params = json(R"({"fileId": "100", "withLink": true, "resetPageSize": "true",
        "bGetCooperationFlag": "true", "showCollaborationWeb": true, "pageType": "Page_Guide"})");
    // Both actions get the same parameters and must behave alike, though each asks a different
    // method.
    for (const auto &[action, method] :
         {std::pair("GetMetaData", "getFileInfoV5"),
          std::pair("GetMetaDataAndLinkInfo", "getFileInfoAndLinkInfoV3")}) {
        SCOPED_TRACE(action);
        const QJsonValue result = runProcedure(action, params);
        EXPECT_EQ(result["page"], "Page_PersonalCollaborationWeb");
        EXPECT_EQ(result["out"]["linkId"], "abc");
        EXPECT_EQ(result["out"]["canShare"], true);
        // The parameter was passed as the text "true"; going through QVariant accepts either text
        // or a boolean.
        EXPECT_TRUE(result["out"]["resetPageSize"].toVariant().toBool());
        // The keys come sorted from QJsonObject. Parameters that concern the window, such as
        // pageType and showCollaborationWeb, do not reach the service.
        EXPECT_EQ(service.calls(method).value(0).keys(),
                  QStringList(
                      {"bGetCooperationFlag", "bizSource", "fileId", "reqKeyExtend", "widthLink"}));

        // A plain refusal leaves the procedure successful; the violation code alone overrides the
        // page.
        service.refuse(method);
        EXPECT_EQ(runProcedure(action, params)["success"], true);
        service.refuse(method, "lightlinkForbid");
        EXPECT_EQ(runProcedure(action, params)["page"], "Page_Violations");
    }
    // With collaboration off, the page named in pageType is used instead of the collaboration
    // page.
    service.updateFile("100", json(R"({"link": {"collaboration": false}})"));
    EXPECT_EQ(runProcedure("GetShareLinkInfo", params)["page"], "Page_Guide");
}

TEST(Collaborators, AreListedOnceTheirPicturesAreCachedAndAreCounted)
{
    SyncService service;
    service.addFile(json(R"({"id": "100", "link": {"sid": "abc"},
        "collaborators": [{"id": "1", "online": true}, {"id": "2"}]})"));
    const QJsonObject link = {{"linkId", "abc"}};
    // Created before the first run, because that run starts the loading of the pictures and the
    // signal could otherwise be missed.
    QSignalSpy pictures(KZephUtil::instance(), &KZephUtil::signal_UserThumbnailLoaded);
    // No picture is cached yet, so the first answer is empty; the list comes with the second run,
    // after a picture has been reported as loaded.
    EXPECT_EQ(runProcedure("FetchCollaborators", link)["out"], QJsonObject());
    ASSERT_TRUE(waitUntil([&] { return !pictures.isEmpty(); }));
    const QJsonValue listed = runProcedure("FetchCollaborators", link)["out"]["collaborators"];
    EXPECT_EQ(listed["count"], 2);
    EXPECT_TRUE(QFile::exists(listed["list"][1]["icon"].toString()));

    EXPECT_EQ(
        runProcedure("GetCollaboratorsOnlineCount", byId)["out"],
        json(R"({"collabOnlineCount": 1, "ignoreCollaboratorSwitch": false, "userCount": 1})"));
    EXPECT_EQ(runProcedure("GetCollaboratorsCount", link)["out"]["count"], 2);
    // A failed call shows the network error, whereas the refusal after it shows the service's own
    // sentence.
    service.fail("getCollaboratorsCount");
    EXPECT_EQ(toastOf(runProcedure("GetCollaboratorsCount", link)), networkError);
    service.refuse("getCollaboratorsCount", "odd", "Not today");
    const QJsonValue refused = runProcedure("GetCollaboratorsCount", link);
    EXPECT_EQ(refused["success"], false);
    EXPECT_EQ(toastOf(refused), "Not today");
}

TEST(SharePermissions, ChoicesFollowTheFileAndTheCompanysRange)
{
    SyncService service;
    service.addGroup({{"id", "20"}, {"widestRange", "company"}});
    // A zip file offers reading but no writing, and the corpId does not change that. The secure
    // file next keeps the choices for anyone but disables them. Neither asks the service, as the
    // empty list of methods shows.
    EXPECT_EQ(permissionChoices(R"({"fileName": "a.zip", "corpId": "x"})"),
              QStringList({"anyone/read/open", "anyone/read/close"}));
    EXPECT_EQ(permissionChoices(R"({"fileName": "a.docx", "secureFile": true})"),
              QStringList({"-anyone/read/open", "-anyone/write/open", "anyone/write/close"}));
    EXPECT_TRUE(service.methods().isEmpty());
    // The company's widest range is "company", so the choices for anyone are disabled and those
    // for the company stay open.
    EXPECT_EQ(permissionChoices(R"({"fileName": "a.docx", "corpId": "7"})"),
              QStringList({"-anyone/read/open", "-anyone/write/open", "company/read/open",
                           "company/write/open", "anyone/write/close"}));
}

TEST(SharePermissions, CompanyAnswerWithoutARangeLeavesOnlyDesignatedPeople)
{
    SyncService service;
    // An answer that lacks the range is still an answer: the procedure succeeds, and all choices
    // but "close" are disabled.
    service.respond("getCompanyPermissionRanges", {});
    const QJsonValue result = fetchPermissions(R"({"fileName": "a.docx", "corpId": "7"})");
    EXPECT_EQ(result["success"], true);
    EXPECT_EQ(toastOf(result), "");
    EXPECT_EQ(choicesOf(result),
              QStringList({"-anyone/read/open", "-anyone/write/open", "-company/read/open",
                           "-company/write/open", "anyone/write/close"}));

    // Text that is not JSON is treated as a failure instead, with a toast and no list of choices
    // at all.
    service.answer("getCompanyPermissionRanges", {{"response", "not json"}});
    const QJsonValue garbled = fetchPermissions(R"({"fileName": "a.docx", "corpId": "7"})");
    EXPECT_EQ(garbled["success"], false);
    EXPECT_EQ(toastOf(garbled), networkError);
    EXPECT_TRUE(garbled["out"]["permissions"].isUndefined());
}
