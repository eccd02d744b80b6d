#include "usagereport/flow_events.h"

#include "core/file_types.h"
#include "core/switches.h"
#include "usagereport/entry_point.h"
#include "usagereport/event_values.h"
#include "zephclient/zeph_util.h"

namespace ShareDataCollectEvents {
namespace {

void addShownFile(EventParams &params, const QJsonObject &shareData, const KCloudUserInfo &user)
{
    const QJsonValue file = shareData["fileInfo"];
    const QString owner = file["owner_id"].toString();
    params["fileid"] = file["fileid"].toString();
    params["groupid"] = file["groupid"].toString();
    params["filetype"] = suffixOf(file["fname"]);
    params["isfirstcreat"] = flagText(file["isNewCreateFile"].toBool());
    params["identity"] = identityText(user);

    // In this event the file's owner also stands for the link's creator.
    params["fileownid"] = owner;
    params["creatorid"] = owner;
    params["iscreator"] = creatorFlag(user, owner, !owner.isEmpty());
    params["islinkcreator"] = creatorFlag(user, owner, !owner.isEmpty());

    const QJsonObject link = shareData["link"].toObject();
    addLinkPermission(params, "permission", link, !link["owner_id"].toString().isEmpty());
}

QJsonObject inputsAndOutputs(const QJsonObject &result)
{
    QJsonObject merged = result["in"].toObject();
    const QJsonObject out = result["out"].toObject();
    for (auto it = out.begin(); it != out.end(); ++it)
        merged.insert(it.key(), *it);
    return merged;
}

QString documentOrigin(const QJsonObject &data, const QString &groupType)
{
    if (data["fileInfo"]["isNewCreateFile"].toBool())
        return "newdoc";

    QString path = data["filePath"].toString();
    if (path.isEmpty())
        path = data["localPath"].toString();
    const bool inCloud = path.isEmpty() || KZephUtil::instance()->isRoamingFilePath(path);
    const bool roaming = KCloudModuleUtil::isTmpGroupType(groupType.toLower())
        && data["fileId"].toString().toLongLong() >= 1;
    if (roaming)
        return inCloud ? "roam_cloud" : "roam_local";
    return inCloud ? "cloud" : "local";
}

void addGroup(EventParams &params, const QJsonObject &data)
{
    const QString groupType = data["groupInfo"]["groupType"].toString();
    const QString role = data["groupInfo"]["userRole"].toString();
    params["grouptype"] = groupType;
    params["filetype"] = documentOrigin(data, groupType);
    if (!role.isEmpty())
        params["iscreator"] = flagText(role.toLower() == "creator");
    if (!groupType.isEmpty())
        params["isgroup"] = flagText(KCloudModuleUtil::isNormalGroupType(groupType));
}

EventParams successfulCollaboration(const QJsonObject &data, const KCloudUserInfo &user)
{
    const QString suffix = suffixOf(data["fileName"]);
    EventParams params{{"result", "success"},
                       {"fileid", data["fileId"].toString()},
                       {"groupid", data["groupId"].toString()},
                       {"fileformat", suffix},
                       {"component_type", appTypeOfSuffix(suffix)},
                       {"position", cooperateResultPosition(data)},
                       {"identity", identityText(user)}};
    if (!data["fileInfo"].toObject().isEmpty())
        params["creatorid"] = data["fileInfo"]["owner_id"].toString();
    if (!data["groupInfo"].toObject().isEmpty())
        addGroup(params, data);
    return params;
}

} // namespace

void reportShareFileShow(const QString &type, const QJsonObject &shareData)
{
    const std::optional<KCloudUserInfo> user = reportingUser();
    if (!user || !user->valid)
        return;

    EventParams params{{"type", type}, {"action", "show"}};
    if (!shareData.isEmpty())
        addShownFile(params, shareData, *user);
    addFunctionVersion(params);
    postEvent("share_file_cooperater", params);
}

void reportCooperateResult(bool success, const QJsonObject &result)
{
    if (result.isEmpty())
        return;
    const std::optional<KCloudUserInfo> user = reportingUser();
    if (!user || !user->valid)
        return;

    EventParams params = success
        ? successfulCollaboration(inputsAndOutputs(result), *user)
        : EventParams{{"result", "fail"}, {"error", result["error"].toString()}};
    params["cooperationtype"] = "1";
    postEvent("cooperation_function_cooperate_result", params);
}

void reportSendLocalFileFlow(const QJsonObject &args, const QString &panelStatus,
                             const QString &action, const QString &panelVersion,
                             const QString &operation, const QJsonObject &positionInfo)
{
    EventParams params{{"function", "sent_local_file"}, {"panel_version", panelVersion}};
    if (!panelStatus.isEmpty())
        params["panel_status"] = panelStatus;
    if (args.contains("CommonUploadToCloudSource")) {
        // Some callers escape the text once too often.
        const QString source =
            clickSourceOf(args["CommonUploadToCloudSource"].toString().remove('\\'));
        params["click_source"] = source.isEmpty() ? args["opSource"].toString() : source;
    }

    const QString position = positionInfo["position"].toString();
    if (action == "show" && !position.isEmpty()) {
        params["motion"] = action;
        params["position"] = position;
        postEvent("cloud_function_sendlocal_success", params);
    } else if (action == "show") {
        if (KCloudModuleUtil::isSupportSendFileWindow())
            params["panel_version"] = "file_drag";
        postEvent("cloud_function_download_show", params);
    } else if (action == "operation") {
        params["operation"] = operation;
        postEvent("cloud_function_download_click", params);
    }
}

} // namespace ShareDataCollectEvents
