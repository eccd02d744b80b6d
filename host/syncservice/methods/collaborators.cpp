// The people who work on a shared file.

#include "syncservice/server_json.h"
#include "syncservice/service.h"

#include <QJsonArray>

namespace syncservice {
namespace {

Answer getCollaborators(Service &service, const Arguments &arguments)
{
    const CloudFile file = service.cloud().fileOfLink(arguments["linkId"]);
    QJsonArray list;
    for (const Collaborator &person : file.collaborators) {
        list.append(QJsonObject{
            {"id", idValue(person.id)}, {"name", person.name}, {"avatar", person.avatar}});
    }
    return respond({{"collaborators", list}});
}

Answer getCollaboratorsCount(Service &service, const Arguments &arguments)
{
    // Counts everyone on the file, online or not. The link is looked up as in getCollaborators(),
    // but arrives under another key.
    return respond({{"count", service.cloud().fileOfLink(arguments["sid"]).collaborators.size()}});
}

Answer getCollaboratorsOnlineCount(Service &service, const Arguments &arguments)
{
    const CloudFile file = service.cloud().file(arguments["fileId"]);
    // A missing or unreadable limit becomes 0: nobody is listed, yet the count is still right.
    const int limit = arguments["limit"].toInt();
    int count = 0;
    QJsonArray users;
    for (const Collaborator &person : file.collaborators) {
        // The count rises for each person online, also beyond the limit. With three online and a
        // limit of 2, two are listed and the count is 3.
        if (person.online && ++count <= limit)
            users.append(QJsonObject{{"user_id", idValue(person.id)}, {"name", person.name}});
    }

    Answer answer = respond({{"data", QJsonObject{{"users", users}}}});
    // Stands beside "response" in the answer, as text, and not inside its JSON.
    answer["collabOnlineCount"] = QString::number(count);
    answer["ignoreCollaboratorSwitch"] = "0";
    return answer;
}

// For the invitation page. Anyone who is named gets an account.
Answer addCollaborator(Service &service, const Arguments &arguments)
{
    constexpr int firstInvitedId = 9000;

    CloudStore &cloud = service.cloud();
    // A copy: changes to it reach the store only through put(), so a refusal below leaves the
    // stored file as it was.
    CloudFile file = cloud.file(arguments["fileId"]);
    if (!file.canShare)
        throw Refusal{"permissionDenied", "You may not share this file."};
    if (arguments["name"].isEmpty())
        throw Refusal{"invalidArgument", "Enter a name."};

    Collaborator person;
    // The number follows the current size of the list: with two collaborators present, the next
    // gets 9002.
    person.id = QString::number(firstInvitedId + file.collaborators.size());
    person.name = arguments["name"];
    file.collaborators.append(person);
    cloud.put(file);
    return respond();
}

Answer updateDocsCommentSwitch(Service &service, const Arguments &arguments)
{
    CloudStore &cloud = service.cloud();
    CloudFile file = cloud.file(arguments["fileId"]);
    // Any value but "true" turns comments off, a missing one included.
    file.commentsEnabled = arguments["switchStatus"] == "true";
    cloud.put(file);
    return respond();
}

const Methods methods = {
    {"getCollaborators", getCollaborators},
    {"getCollaboratorsCount", getCollaboratorsCount},
    {"getCollaboratorsOnlineCount", getCollaboratorsOnlineCount},
    {"addCollaborator", addCollaborator},
    {"updateDocsCommentSwitch", updateDocsCommentSwitch},
};

} // namespace
} // namespace syncservice
