// Notices from one client to all.

#include "syncservice/service.h"

namespace syncservice {
namespace {

using namespace nuv::zeph;

void notifyAllClients(Service &service, const NotifyActionsMapArg &request)
{
    ActionsMap map;
    map.entries = request.mapArgs;
    service.server().push(defaultActionsPush, encode(map));
}

const Methods methods = {{"notifyAllClientActionsMap", notifyAllClients}};

} // namespace
} // namespace syncservice
