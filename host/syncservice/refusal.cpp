/*
 * Turns a refusal into an ordinary reply, giving its result and message both as separate fields
 * and together as JSON text under "response".
 */
#include "syncservice/refusal.h"

#include "syncservice/method_table.h"

namespace syncservice {

ZephIpcResult Refusal::toReply() const
{
    ZephIpcResult reply;
    reply.state = state;
    reply.answer = nuv::zeph::toStringMap({
        {"result", result},
        {"msg", message},
        {"response", jsonText({{"result", result}, {"msg", message}})},
        {"ResultCode", QString::number(state)},
    });
    return reply;
}

} // namespace syncservice
