#pragma once

#include <ozmlite/web/standard_handlers.h>

namespace JsEnvirionment {

// "common.network". Its request to the sync service sends nothing here.
class KJsRouterApiNetworkHandler : public KxJSApiNetworkHandler
{
    Q_OBJECT

public:
    using KxJSApiNetworkHandler::KxJSApiNetworkHandler;

    // Only refuses a page that is not trusted.
    void httpRequestZeph(KxWebViewJSContext &context) override;
};

} // namespace JsEnvirionment
