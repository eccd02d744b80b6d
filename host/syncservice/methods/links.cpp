// Share links, and the ranges that a company allows them.

#include "syncservice/server_json.h"
#include "syncservice/service.h"

#include <QDateTime>

namespace syncservice {
namespace {

using namespace nuv::zeph;

// A company's permissions are presets, known by number and name.
constexpr int viewPresetId = 1;
constexpr char viewPresetName[] = "can view";

CloudFile toManage(CloudFile file)
{
    if (!file.canShare)
        throw Refusal{"permissionDenied", "You may not share this file."};
    return file;
}

CloudFile withLink(CloudFile file)
{
    if (!file.link)
        throw Refusal{"lightLinkNotExist", "The file has no link."};
    return file;
}

// An empty value leaves a setting as it is, and so does a negative period.
void applySettings(ShareLink &link, const Arguments &arguments)
{
    const auto apply = [&](QString &setting, const char *key) {
        if (!arguments[key].isEmpty())
            setting = arguments[key];
    };
    apply(link.range, "range");
    apply(link.status, "status");
    apply(link.permission, "permission");
    if (!arguments["permission"].isEmpty())
        link.extraPermission = arguments["extraPermList"];

    bool hasPeriod = false;
    const qint64 period = arguments["period"].toInt(&hasPeriod);
    if (hasPeriod && period >= 0) {
        link.period = period;
        link.expireTime = period > 0 ? QDateTime::currentSecsSinceEpoch() + period : 0;
    }
}

CloudFile openLink(CloudStore &cloud, const Arguments &arguments)
{
    CloudFile file = toManage(cloud.file(arguments["fileId"]));
    if (!file.link || arguments["reset"] == "true")
        file.link.emplace();
    file.link->status = "open";
    file.link->collaboration = true;
    applySettings(*file.link, arguments);
    return cloud.put(file);
}

Answer getShareInfo(Service &service, const Arguments &arguments)
{
    const CloudStore &cloud = service.cloud();
    return respond(describeShare(cloud, withLink(cloud.file(arguments["id"]))));
}

Answer operateShareLink(Service &service, const Arguments &arguments)
{
    CloudStore &cloud = service.cloud();
    return respond(describeShare(cloud, openLink(cloud, arguments)));
}

Answer setUpLinkPermission(Service &service, const Arguments &arguments)
{
    CloudStore &cloud = service.cloud();
    CloudFile file = toManage(cloud.fileOfLink(arguments["linkId"]));
    applySettings(*file.link, arguments);
    if (const QString status = arguments["cooperationStatus"]; !status.isEmpty())
        file.link->collaboration = status == "collaboration_on";
    return respond(describeShare(cloud, cloud.put(file)));
}

Answer closeLink(Service &service, const Arguments &arguments)
{
    CloudStore &cloud = service.cloud();
    CloudFile file = withLink(toManage(cloud.file(arguments["fileId"])));
    file.link->status = "close";
    cloud.put(file);
    return respond();
}

// The service keeps no copy of a link's state that could be out of date, so it only looks again.
Answer updateCooperationStatus(Service &service, const Arguments &arguments)
{
    const CloudFile file = service.cloud().file(arguments["fileId"]);
    return {{"cooperationStatus", file.link && file.link->collaboration ? "open" : "close"}};
}

CancelFileShareResult cancelFileShare(Service &service, const CancelFileShareArg &request)
{
    CloudStore &cloud = service.cloud();
    CloudFile file = toManage(cloud.file(text(request.fileId)));
    file.link.reset();
    file.collaborators.clear();
    cloud.put(file);
    return {};
}

GetLinkInfoListResult getLinkInfoList(Service &service, const GetLinkInfoListArg &request)
{
    const QString userId = text(request.userId);
    const auto isUser = [&](const Collaborator &person) { return person.id == userId; };

    GetLinkInfoListResult result;
    for (const CloudFile &file : service.cloud().files()) {
        if (!file.link)
            continue;
        LinkInfo link;
        link.sid = file.link->sid.toStdString();
        link.fileId = file.id.toStdString();
        link.fileName = file.name.toStdString();
        if (file.ownerId == userId)
            result.sentLinks.push_back(link);
        else if (std::any_of(file.collaborators.begin(), file.collaborators.end(), isUser))
            result.receivedLinks.push_back(link);
    }
    return result;
}

Answer getCompanyPermissionRanges(Service &service, const Arguments &arguments)
{
    const CloudGroup group = service.cloud().group(arguments["groupId"]);
    const QJsonObject preset{{"range_id", group.defaultRangeId}, {"cp_name", viewPresetName}};
    return respond({{"range", QJsonObject{{"value", group.widestRange}}},
                    {"extra_info", QJsonObject{{"default_range_perm", preset}}}});
}

Answer getCompanyFilePermission(Service &service, const Arguments &arguments)
{
    const CloudStore &cloud = service.cloud();
    const int rangeId = cloud.group(cloud.file(arguments["fileId"]).groupId).inheritedRangeId;
    if (rangeId == 0)
        return respond({{"exist", false}});
    const QJsonObject permission{
        {"compound_id", viewPresetId}, {"compound_name", viewPresetName}, {"subject_id", rangeId}};
    return respond({{"exist", true}, {"perm", permission}});
}

Answer openCompanyShare(Service &service, const Arguments &arguments)
{
    static const Arguments rangesById = {{"1", "anyone"}, {"2", "company"}, {"3", "group"}};
    Arguments settings = arguments;
    settings["range"] = rangesById.value(arguments["range"], "company");

    CloudStore &cloud = service.cloud();
    return respond({{"file_link_info", describeLink(cloud, openLink(cloud, settings))}});
}

const Methods methods = {
    {"getShareInfoByIdV5", getShareInfo},
    {"operationShareLinkV5", operateShareLink},
    {"setupLinkPermissionV5", setUpLinkPermission},
    {"closeLinkV5", closeLink},
    {"updateCooperationStatus", updateCooperationStatus},
    {"cancelFileShare", cancelFileShare},
    {"getLinkInfoList", getLinkInfoList},
    {"getCompanyPermissionRanges", getCompanyPermissionRanges},
    {"getCompanyFilePermission", getCompanyFilePermission},
    {"openShareDCM", openCompanyShare},
};

} // namespace
} // namespace syncservice
