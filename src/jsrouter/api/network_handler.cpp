#include "jsrouter/api/network_handler.h"

#include <ozmlite/web/asyn_js_object.h>

namespace JsEnvirionment {

void KJsRouterApiNetworkHandler::httpRequestZeph(KxWebViewJSContext &context)
{
    if (jsObject())
        jsObject()->requireSecurityLevel(context, 0);
}

} // namespace JsEnvirionment
