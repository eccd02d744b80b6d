// Following transfers.

#include "syncservice/service.h"

namespace syncservice {
namespace {

using namespace nuv::zeph;

Answer subscribeTransNotify(Service &service, const Arguments &arguments)
{
    service.notices().setSubscribed(arguments["callFrom"], arguments["subscribe"] == "true");
    return {};
}

GetTransferTaskStateResult getTransferTaskState(Service &service,
                                                const GetTransferTaskStateArg &request)
{
    const std::string &id = request.cacheTaskId.empty() ? request.transTaskId : request.cacheTaskId;
    const std::optional<Transfer> transfer = service.transfers().find(text(id));
    if (!transfer)
        throw Refusal{"taskNotExists", "There is no such transfer."};

    GetTransferTaskStateResult result;
    // Clients do not know the id of a file whose first upload they are following.
    if (service.store().find(transfer->file.id))
        result.fileId = transfer->file.id.toStdString();
    result.taskState = transfer->state;
    result.progress = transfer->percent;
    return result;
}

const Methods methods = {
    {"subscribeTransNotify", subscribeTransNotify},
    {"getTransferTaskState", getTransferTaskState},
};

} // namespace
} // namespace syncservice
