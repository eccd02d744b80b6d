#include "jsrouter/api/event_handler.h"

namespace JsEnvirionment {

void KJsRouterApiEventHandler::clearEventListeners(KxWebViewJSContext &)
{
    clearEvents();
}

} // namespace JsEnvirionment
