// Following transfers.

#include "syncservice/service.h"

#include <QFileInfo>
#include <QJsonArray>

namespace syncservice {
namespace {

using namespace nuv::zeph;

Transfer findTransfer(Service &service, const QString &id)
{
    if (const std::optional<Transfer> transfer = service.transfers().find(id))
        return *transfer;
    throw Refusal{"taskNotExists", "There is no such transfer."};
}

Answer subscribeTransNotify(Service &service, const Arguments &arguments)
{
    service.notices().setSubscribed(arguments["callFrom"], arguments["subscribe"] == "true");
    return {};
}

GetTransferTaskStateResult getTransferTaskState(Service &service,
                                                const GetTransferTaskStateArg &request)
{
    const std::string &id = request.cacheTaskId.empty() ? request.transTaskId : request.cacheTaskId;
    const Transfer transfer = findTransfer(service, text(id));

    GetTransferTaskStateResult result;
    // Clients do not know the id of a file whose first upload they are following.
    if (service.store().find(transfer.file.id))
        result.fileId = transfer.file.id.toStdString();
    result.taskState = transfer.state;
    result.progress = transfer.percent;
    return result;
}

Answer getTaskState(Service &service, const Arguments &arguments)
{
    const Transfer transfer = findTransfer(service, arguments["taskId"]);
    Answer answer{{"status", QString::number(transfer.state)}};
    if (transfer.state == Transfer::Succeeded)
        answer["taskDir"] = QFileInfo(transfer.localPath).path();
    return answer;
}

// Ids that name no task get no item.
Answer syncAssistantGetTaskInfo(Service &service, const Arguments &arguments)
{
    QJsonArray items;
    for (const QString &id : arguments["taskIdList"].split(',')) {
        if (const std::optional<Transfer> transfer = service.transfers().find(id)) {
            const int status = TransferNotices::assistantStatus(*transfer);
            items.append(QJsonObject{{"syncTaskId", id}, {"status", QString::number(status)}});
        }
    }
    return {{"data", jsonText({{"itemList", items}})}};
}

Answer syncAssistantDoAction(Service &service, const Arguments &arguments)
{
    enum Action { Cancel = 3, Resume = 4 };
    const int action = arguments["action"].toInt();
    if (action != Cancel && action != Resume)
        throw Refusal{"invalidArgument", "There is no such action."};

    for (const QString &id : arguments["taskIdList"].split(',')) {
        if (action == Cancel)
            service.transfers().cancel(id);
        else
            service.transfers().retry(id);
    }
    return {};
}

const Methods methods = {
    {"getTaskState", getTaskState},
    {"syncAssistantGetTaskInfo", syncAssistantGetTaskInfo},
    {"syncAssistantDoAction", syncAssistantDoAction},
    {"subscribeTransNotify", subscribeTransNotify},
    {"getTransferTaskState", getTransferTaskState},
};

} // namespace
} // namespace syncservice
