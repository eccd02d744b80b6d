// What is known about a file or its group.

#include "syncservice/server_json.h"
#include "syncservice/service.h"

namespace syncservice {
namespace {

using namespace nuv::zeph;

QJsonObject describeFileAsAsked(const CloudStore &cloud, const CloudFile &file,
                                const Arguments &arguments)
{
    QJsonObject description = describeFile(cloud, file);
    if (file.link && arguments["widthLink"] == "true")
        description["linkinfo"] = describeLink(cloud, file);
    return description;
}

Answer getFileInfo(Service &service, const Arguments &arguments)
{
    const CloudStore &cloud = service.cloud();
    const CloudFile file = cloud.file(arguments["fileId"]);
    Answer answer = respond(describeFileAsAsked(cloud, file, arguments));
    answer["file"] = file.id;
    return answer;
}

Answer getFileInfoAndLinkInfo(Service &service, const Arguments &arguments)
{
    const CloudStore &cloud = service.cloud();
    const CloudFile file = cloud.file(arguments["fileId"]);
    return respond({{"file_resp", describeFileAsAsked(cloud, file, arguments)},
                    {"link_resp", file.link ? describeShare(cloud, file) : QJsonObject()}});
}

Answer getSecureFileInfo(Service &service, const Arguments &arguments)
{
    const CloudFile file = service.cloud().file(arguments["fileId"]);
    return respond({{"secure_guid", file.secureGuid}, {"user_id", idValue(file.ownerId)}});
}

Answer getCloudFileCreator(Service &service, const Arguments &arguments)
{
    const CloudFile file = service.cloud().file(arguments["fileId"]);
    return {{"id", file.ownerId}, {"name", file.ownerName}, {"avatar", {}}};
}

// Answered from what this machine knows, so also offline or signed out.
Answer getMetaDataInfoByFilePath(Service &service, const Arguments &arguments)
{
    if (const auto file = service.store().findByLocalPath(arguments["filePath"]))
        return {{"fileId", file->id}, {"groupId", file->groupId}};
    return {{"fileId", "0"}};
}

GetCloudFileInfoResult getCloudFileInfo(Service &service, const GetCloudFileInfoArg &request)
{
    const CloudStore &cloud = service.cloud();
    const CloudFile file = cloud.file(text(request.fileId));

    QStringList names;
    QStringList ids;
    for (auto folder = cloud.find(file.parentId); folder && !ids.contains(folder->id);
         folder = cloud.find(folder->parentId)) {
        names.prepend(folder->name);
        ids.prepend(folder->id);
    }
    names.prepend(cloud.group(file.groupId).name);
    ids.prepend(file.groupId);

    GetCloudFileInfoResult result;
    result.id = file.id.toStdString();
    result.groupId = file.groupId.toStdString();
    result.size = file.size;
    result.name = file.name.toStdString();
    result.localPath = CloudStore::localCopy(file).toStdString();
    result.path = names.join('/').toStdString();
    result.ids = ids.join('/').toStdString();
    return result;
}

GetGroupInfoResult getGroupInfo(Service &service, const GetGroupInfoArg &request)
{
    const CloudGroup group = service.cloud().group(text(request.groupId));
    if (group.role.isEmpty())
        throw Refusal{"notGroupMember", "You are not a member of this team."};

    GetGroupInfoResult result;
    result.answer["result"] = "ok";
    result.userRole = group.role.toStdString();
    result.groupName = group.name.toStdString();
    result.groupType = group.type.toStdString();
    return result;
}

const Methods methods = {
    {"getFileInfoV5", getFileInfo},
    {"getFileInfoAndLinkInfoV3", getFileInfoAndLinkInfo},
    {"getSecureFileInfo", getSecureFileInfo},
    {"getCloudFileCreator", getCloudFileCreator},
    {"getMetaDataInfoByFilePath", getMetaDataInfoByFilePath},
    {"getCloudFileInfo", getCloudFileInfo},
    {"getGroupInfo", getGroupInfo},
};

} // namespace
} // namespace syncservice
