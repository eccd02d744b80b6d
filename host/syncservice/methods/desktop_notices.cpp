// Requests for the service's own windows and bubbles. It has none of these: the requests are
// accepted, and can be read among those that it received.

#include "syncservice/service.h"

namespace syncservice {
namespace {

Answer accept(Service &, const Arguments &)
{
    return {};
}

const Methods methods = {
    {"showZephBubble", accept},
    {"showSendMyDevicePanel", accept},
    {"simulateLinkCooperationNotify", accept},
};

} // namespace
} // namespace syncservice
