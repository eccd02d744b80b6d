/*
 * Describes what happened in the share panel, with the state of the document and its link, as one
 * of two events. Both entry functions ask for the user, pack their arguments into an Occurrence
 * and fill one parameter map in steps: entry point, common keys, then file and link state, which
 * exceptions go without. Later steps overwrite or read keys of earlier ones, such as type,
 * filetype and fileid, so their order matters.
 */
#include "usagereport/panel_events.h"

#include "usagereport/entry_point.h"
#include "usagereport/event_values.h"

namespace ShareDataCollectEvents {
namespace {

// Filled by position in both entry functions. Five members in a row are strings, so changing their
// order here would still compile and mix up the values.
struct Occurrence
{
    QJsonObject shareData;
    QString type;
    QString action;
    QString isFirstCreate;
    QString shareAllTime;
    QString operation;
    QJsonObject extra;

    bool isException() const { return type == "exception"; }
    // Absent objects read as empty, so the accessors below need no checks and give empty text. An
    // empty link owner makes the link count as not open.
    QJsonObject link() const { return shareData["link"].toObject(); }
    QJsonObject file() const { return shareData["fileInfo"].toObject(); }
    QString linkOwner() const { return link().value("owner_id").toString(); }
    QString fileOwner() const { return file().value("owner_id").toString(); }
    QString suffix() const { return suffixOf(file().value("fname")); }
    // Only the JSON number 1 grants a right; true or the text "1" reads as 0.
    bool hasRight(const char *right) const { return shareData["userAcl"][right].toDouble() == 1; }

    // Whether the scene that creates a link was shown, or one of these controls in it was clicked.
    bool isCreateSceneOr(const QStringList &controls) const
    {
        return type == "create"
            && (action == "show" || (action == "click" && controls.contains(operation)));
    }
};

// The operations for which an event describes the link that is sent, or only its download right.
struct Operations
{
    QStringList sendingLink;
    QStringList sendingFile;
};

const Operations cooperaterOperations{
    {"click_copylink", "click_wechat", "click_QQ", "click_qrcode", "click_openlink", "click_link"},
    {"click_send_local_file", "open"},
};

// Shorter than the list above: as operations, click_openlink, click_link and open add no link or
// download keys to the new setting event.
const Operations newSettingOperations{
    {"click_copylink", "click_wechat", "click_QQ", "click_qrcode"},
    {"click_send_local_file"},
};

EventParams withCommonKeys(EventParams params, const Occurrence &event)
{
    params["type"] = event.type;
    params["action"] = event.action;
    params["share_all_time"] = event.shareAllTime;
    // Optional keys are left out when empty, not sent as empty text.
    if (!event.operation.isEmpty())
        params["operation"] = event.operation;
    if (!event.isFirstCreate.isEmpty())
        params["isfirstcreat"] = event.isFirstCreate;
    if (event.isException() && event.action == "show")
        params["exception_error"] = event.extra["exceptionError"].toString();
    return params;
}

void addFileKeys(EventParams &params, const Occurrence &event, const KCloudUserInfo &user)
{
    params["fileid"] = event.shareData["fileId"].toString();
    params["groupid"] = event.shareData["groupId"].toString();
    params["grouptype"] = event.shareData["groupInfo"]["groupType"].toString();
    params["fileownid"] = event.fileOwner();
    params["creatorid"] = event.linkOwner();
    params["identity"] = identityText(user);
}

// Despite the key's name, "1" means that downloading is allowed.
QString forbidDownloadValue(const Occurrence &event, bool linkOpen)
{
    // A link that is not open gives "3" and a user without the share right "2", whatever
    // downloadPerm says. That value has to be the text "1"; a number would not match.
    if (!linkOpen)
        return "3";
    return event.hasRight("share") ? flagText(event.link().value("downloadPerm") == "1") : "2";
}

// Returns whether the link was found to be open to anyone. That is only looked at where its
// permission is reported, which readers of "isspecial" may rely on.
bool addLinkKeys(EventParams &params, const Occurrence &event, const Operations &operations,
                 bool linkOpen)
{
    if (event.action == "show")
        return addLinkPermission(params, "permission", event.link(), linkOpen);

    // click_wechat adds isforbiddownload, period and send_permission, click_send_local_file only
    // the first, and click_switch_on none of them.
    const bool sendsLink = operations.sendingLink.contains(event.operation);
    if (sendsLink || operations.sendingFile.contains(event.operation))
        params["isforbiddownload"] = forbidDownloadValue(event, linkOpen);
    if (!sendsLink)
        return false;
    params["period"] = event.link().value("expirePeriod").toString();
    return addLinkPermission(params, "send_permission", event.link(), linkOpen);
}

void addCooperaterShareState(EventParams &params, const Occurrence &event,
                             const KCloudUserInfo &user)
{
    addFileKeys(params, event, user);
    // addFileKeys() has just set these keys, to empty text where shareData had no value, so the
    // fallbacks have to come after it.
    if (params["fileid"].isEmpty())
        params["fileid"] = event.extra["fileId"].toString();
    if (params["grouptype"].isEmpty())
        params["grouptype"] = event.shareData["groupInfo"]["type"].toString();

    // A link without an owner counts as closed even if its switch says open. The switch is
    // compared in lower case, so OPEN matches.
    const bool linkOpen = !event.linkOwner().isEmpty()
        && event.link().value("collaboration_switch").toString().toLower() == "open";
    const bool anyone = addLinkKeys(params, event, cooperaterOperations, linkOpen);
    // The secret right takes precedence. The flag anyone is false too where the permission was not
    // looked at, so on click_switch_on an open link of a user with companyId "7" is marked
    // whatever its permission.
    if (event.hasRight("secret"))
        params["isspecial"] = "safedoc";
    else if (linkOpen && !anyone && user.companyId != "0")
        params["isspecial"] = "cannot_sharing_outside_enterprise";

    // Replaces the type in the parameters only. event.type keeps its value, so a create with
    // user_id "5" and file owner "9" goes out as scene_panel_forward and still gets the page
    // details of create. Two absent ids are equal and change nothing.
    if (event.file().value("user_id").toString() != event.fileOwner()) {
        params["type"] =
            event.type == "return_to_client" ? "return_to_client_forward" : "scene_panel_forward";
    }
    params["iscreator"] = creatorFlag(user, event.fileOwner(), linkOpen);
    params["islinkcreator"] = creatorFlag(user, event.linkOwner(), linkOpen);
    if (!event.suffix().isEmpty())
        params["filetype"] = event.suffix();
}

void addNewSettingShareState(EventParams &params, const Occurrence &event,
                             const KCloudUserInfo &user)
{
    // Here an owner is enough; collaboration_switch is not read.
    const bool linkOpen = !event.linkOwner().isEmpty();
    addFileKeys(params, event, user);
    addLinkKeys(params, event, newSettingOperations, linkOpen);
    params["isspecial"] = event.hasRight("secret") ? "safedoc" : "";
    params["iscreator"] = creatorFlag(user, event.fileOwner(), !event.fileOwner().isEmpty());
    params["islinkcreator"] = creatorFlag(user, event.linkOwner(), linkOpen);
    params["filetype"] = event.suffix();
}

void addPageDetails(EventParams &params, const Occurrence &event)
{
    QStringList texts{"style", "coop_switch_text"};
    if (event.type == "create")
        texts += {"collaboration_text", "send_text", "send_local_file_text"};
    if (event.type == "create" && event.action == "show")
        texts += "widget";
    for (const QString &key : qAsConst(texts)) {
        if (event.extra[key].isString())
            params[key] = event.extra[key].toString();
    }

    // Presence is enough for these, so a value that is not text is sent as empty, where the loop
    // above would leave it out.
    for (const char *key : {"quorrel_config_id", "wechat_version"}) {
        if (event.type == "send_local_file" && event.extra.contains(key))
            params[key] = event.extra[key].toString();
    }
}

} // namespace

void reportShareFileCooperater(const QJsonObject &shareData, const QJsonObject &widgetArgs,
                               const QString &type, const QString &action,
                               const QString &isFirstCreate, const QString &shareAllTime,
                               const QString &operation, const QJsonObject &extra)
{
    // A user who is not valid is let through and shows in login_status, while the new setting
    // event requires a valid one.
    const std::optional<KCloudUserInfo> user = reportingUser();
    if (!user)
        return;

    const Occurrence event{shareData, type, action, isFirstCreate, shareAllTime, operation, extra};
    EventParams params = withCommonKeys(cooperaterEntryPoint(widgetArgs, action), event);
    // A default that has to come before the share state, which replaces it when the file name has
    // a suffix. Exception events keep it.
    params["filetype"] = params.value("comp");
    if (!event.isException())
        addCooperaterShareState(params, event, *user);

    addFunctionVersion(params);
    addPageDetails(params, event);
    if (event.isCreateSceneOr({"click_switch_on", "click_send_local_file", "click_send_device",
                               "derive_image", "derive_pdf", "derive_imagepdf"})) {
        params["login_status"] = flagText(user->valid);
        params["cloud_docs"] = flagText(!params.value("fileid").isEmpty());
    }
    // The lists overlap: showing the create scene adds all three keys, click_link_permission only
    // this one and click_send_device only the two above.
    if (event.isCreateSceneOr(
            {"click_switch_on", "click_send_local_file", "click_link_permission"}))
        params["permission_range"] = widgetArgs["sharePermissionStr"].toString();
    postEvent("share_file_cooperater", params);
}

void reportShareFileNewSetting(const QJsonObject &shareData, const QJsonObject &widgetArgs,
                               const QString &type, const QString &action,
                               const QString &isFirstCreate, const QString &shareAllTime,
                               const QString &operation, const QJsonObject &extra)
{
    const std::optional<KCloudUserInfo> user = reportingUser();
    if (!user || !user->valid)
        return;

    const Occurrence event{shareData, type, action, isFirstCreate, shareAllTime, operation, extra};
    EventParams params = withCommonKeys(newSettingEntryPoint(widgetArgs), event);
    if (!event.isException())
        addNewSettingShareState(params, event, *user);
    postEvent("share_file_newsetting", params);
}

} // namespace ShareDataCollectEvents
