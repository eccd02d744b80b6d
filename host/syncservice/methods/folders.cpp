// Browsing the cloud, and making folders in it.

#include "syncservice/server_json.h"
#include "syncservice/service.h"

#include <QJsonArray>

namespace syncservice {
namespace {

QList<CloudFile> entriesOf(const CloudStore &cloud, const QString &groupId, const QString &parentId)
{
    QList<CloudFile> entries;
    for (const CloudFile &file : cloud.files()) {
        if (file.groupId == groupId && file.parentId == parentId)
            entries << file;
    }
    return entries;
}

// The user's own space, and then those of their teams.
Answer listSpaces(Service &service, const Arguments &)
{
    const CloudStore &cloud = service.cloud();
    QJsonArray spaces;
    const auto add = [&](const CloudGroup &group) {
        spaces.append(QJsonObject{{"groupid", idValue(group.id)},
                                  {"name", group.name},
                                  {"corpid", idValue(group.corpId)}});
    };
    add(cloud.group(personalGroupId));
    for (const CloudGroup &group : cloud.groups()) {
        if (group.id != personalGroupId && !group.role.isEmpty())
            add(group);
    }
    return respond({{"spaces", spaces}});
}

Answer listFolder(Service &service, const Arguments &arguments)
{
    const CloudStore &cloud = service.cloud();
    QJsonArray files;
    for (const CloudFile &file : entriesOf(cloud, arguments["groupId"], arguments["parentId"]))
        files.append(describeFile(cloud, file).value("fileinfo"));
    return respond({{"files", files}});
}

// A folder in the user's own space that is shared from the start. Its members' group has its id.
Answer createLinkFolder(Service &service, const Arguments &arguments)
{
    CloudStore &cloud = service.cloud();
    const QString name = arguments["name"].trimmed();
    if (name.isEmpty() || name.contains('/'))
        throw Refusal{"invalidArgument", "That is not a valid name for a folder."};
    for (const CloudFile &file : entriesOf(cloud, personalGroupId, arguments["parentId"])) {
        if (file.name == name)
            throw Refusal{"fileNameConflict", "That name is already taken."};
    }

    CloudFile folder = cloud.newFile(name);
    folder.parentId = arguments["parentId"];
    folder.isFolder = true;
    folder.link.emplace();
    cloud.put(folder);
    return {{"result", "ok"},
            {"folderid", folder.id},
            {"groupid", folder.groupId},
            {"linkgroupid", folder.id},
            {"name", folder.name}};
}

const Methods methods = {
    {"listSpaces", listSpaces},
    {"listFolder", listFolder},
    {"createLinkFolder", createLinkFolder},
};

} // namespace
} // namespace syncservice
