#include "support/fixture.h"
#include "support/journals.h"
#include "usagereport/panel_events.h"

using namespace ShareDataCollectEvents;

namespace {

constexpr char cooperater[] = "share_file_cooperater";
constexpr char newSetting[] = "share_file_newsetting";

// Reports one occurrence with both builders.
struct Panel
{
    QJsonObject data = json(R"({
        "fileId": "1001", "groupId": "20", "userAcl": {"share": 1}, "groupInfo": {"type": "normal"},
        "fileInfo": {"owner_id": "100", "user_id": "100", "fname": "plan.docx"},
        "link": {"owner_id": "7", "permission": "read", "range": "anyone", "status": "open",
                 "expirePeriod": "30", "downloadPerm": "1", "collaboration_switch": "OPEN"}})");
    QJsonObject args{{"appName", "nuv:StartMenu"}};
    QJsonObject extra;

    void set(const QString &object, const QString &key, const QJsonValue &value)
    {
        QJsonObject changed = data[object].toObject();
        changed[key] = value;
        data[object] = changed;
    }

    void report(const QString &type, const QString &action, const QString &operation = {}) const
    {
        reportShareFileCooperater(data, args, type, action, {}, "80", operation, extra);
        reportShareFileNewSetting(data, args, type, action, {}, "80", operation, extra);
    }
};

// A null stands for a key that must be absent.
void expectKeys(const char *event, const QByteArray &expected)
{
    EXPECT_EQ(sameKeysAs(json(expected), lastUsageEvent(event)), json(expected)) << event;
}

QString entryPoint(const char *event)
{
    const QJsonObject params = lastUsageEvent(event);
    QStringList values;
    for (const char *key : {"position", "entrance", "isoutside", "popup", "comp"})
        values += params[key].toString("absent");
    return values.join('|');
}

} // namespace

TEST(PanelEvents, CompanyUserCopiesAPublicLink)
{
    configureHost("account/companyId", "55");
    Panel panel;
    panel.extra = {{"style", "wide"}, {"result", "not posted"}};
    panel.report("share", "click", "click_copylink");

    EXPECT_EQ(pelo::profile::records("events").value(0), json(R"({
        "name": "share_file_cooperater", "category": 0, "flags": 0, "probability": 1, "params": {
            "type": "share", "action": "click", "operation": "click_copylink",
            "share_all_time": "80", "fileid": "1001", "groupid": "20", "grouptype": "normal",
            "send_permission": "public_read", "period": "30", "isforbiddownload": "1",
            "fileownid": "100", "creatorid": "7", "iscreator": "1", "islinkcreator": "0",
            "identity": "company", "position": "comp_more", "entrance": "comp", "isoutside": "0",
            "popup": "drop_down_panel", "comp": "nuv", "filetype": "docx", "style": "wide"}})"));
    expectKeys(newSetting, R"({"send_permission": "public_read", "isspecial": "", "grouptype": "",
                               "filetype": "docx", "style": null})");

    // The link's range is only looked at where its permission is reported.
    panel.report("share", "click", "click_send_local_file");
    expectKeys(cooperater, R"({"isspecial": "cannot_sharing_outside_enterprise",
                               "send_permission": null, "isforbiddownload": "1"})");
}

TEST(PanelEvents, TwinsJudgeTheLinkDifferently)
{
    Panel panel;
    panel.report("share", "click", "click_link");
    expectKeys(cooperater, R"({"send_permission": "public_read"})");
    expectKeys(newSetting, R"({"send_permission": null, "isforbiddownload": null})");

    panel.set("link", "collaboration_switch", "close");
    panel.set("link", "range", "company");
    panel.report("share", "show");
    expectKeys(cooperater,
               R"({"permission": "share_unopened", "iscreator": "2", "operation": null})");
    expectKeys(newSetting, R"({"permission": "company_read", "iscreator": "1"})");

    panel.set("link", "status", "close");
    panel.set("fileInfo", "user_id", "8");
    panel.data["userAcl"] = QJsonObject{{"secret", 1}};
    panel.report("return_to_client", "click", "click_QQ");
    expectKeys(cooperater, R"({"type": "return_to_client_forward", "isforbiddownload": "3"})");
    expectKeys(newSetting, R"({"type": "return_to_client", "send_permission": "owner",
                               "isforbiddownload": "2", "isspecial": "safedoc"})");
}

TEST(PanelEvents, ExceptionCarriesNoShareState)
{
    Panel panel;
    panel.extra["exceptionError"] = "timeout";
    panel.report("exception", "show");
    expectKeys(cooperater, R"({"exception_error": "timeout", "fileid": null, "filetype": "nuv"})");
    expectKeys(newSetting, R"({"exception_error": "timeout", "identity": null, "filetype": null})");
}

TEST(PanelEvents, OnlyTheCooperaterReportsASignedOutUser)
{
    configureHost("account/signedIn", false);
    configureHost("editionSwitches/SupportSendFileWindow", true);
    Panel panel;
    panel.data = {};
    panel.args["sharePermissionStr"] = "Editable";
    panel.extra = {{"fileId", "5"}, {"widget", "switch"}, {"send_text", "Send"}};
    panel.report("create", "show");

    expectKeys(cooperater, R"({"login_status": "0", "cloud_docs": "1", "fileid": "5",
        "identity": "company", "widget": "switch", "send_text": "Send",
        "permission_range": "Editable", "func_version": "drag_file_sending"})");
    EXPECT_TRUE(usageEvents(newSetting).isEmpty());
}

TEST(PanelEvents, EachTwinNamesEntryPointsInItsOwnWay)
{
    const std::tuple<QByteArray, QString, QString> cases[] = {
        {R"({"appName": "fileRClick", "fileName": "a.xlsx"})",
         "outside_other|outside|1|outside_popup|qz", "outside_desk|outside|1|outside_popup|null"},
        {R"({"appName": "zeph"})", "outside_disk|outside|1|outside_popup|null",
         "outside_other|outside|1|outside_popup|null"},
        {R"({"appName": "other"})", "|Search|0||", "outside_other|outside|1|outside_popup|null"},
        {R"({"fileName": "a.pom", "entrance": "accesspanel_device"})",
         "comp|accesspanel_device|0|drop_down_panel|fp", "comp|Device|0|drop_down_panel|fp"},
        {R"({"appName": "qz:TabRClickMenu"})", "comp_filetag|comp|0|drop_down_panel|qz",
         "comp_more|absent|0|drop_down_panel|qz"},
        {R"({"appName": "nuv:StartSubMenu"})", "comp_more_submenu|comp|0||nuv",
         "|absent|0|drop_down_panel|nuv"},
        {R"({"appName": "pdf:filetagattribute_share"})",
         "|filetagattribute_share|0|drop_down_panel|pdf", "|absent|0|drop_down_panel|pdf"},
        {R"({"appName": "cloudDiskRClick", "position": "filelist"})",
         "list|Search|0|outside_popup|null", "outside_disk|outside|1|outside_popup|null"},
        {R"({"appName": "duviduzez",
             "CommonUploadToCloudSource": "{\"clickSource\":\"kcorvane_filelist\"}"})",
         "list|Search|0|dialog_popup|null", "|absent|0|dialog_popup|null"},
        {R"({"appName": "duviduzez", "extData":
             "{\"CommonUploadToCloudSource\":\"{\\\"clickSource\\\":\\\"detailpanel\\\"}\"}"})",
         "|Search|0|dialog_popup|null", "list_detail|absent|0|dialog_popup|null"},
    };
    for (const auto &[args, asCooperater, asNewSetting] : cases) {
        Panel panel;
        panel.args = json(args);
        panel.report("share", "click");
        EXPECT_EQ(entryPoint(cooperater), asCooperater) << args.constData();
        EXPECT_EQ(entryPoint(newSetting), asNewSetting) << args.constData();
    }
}
