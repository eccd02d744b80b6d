#pragma once

#include <ozmlite/web/standard_handlers.h>

namespace JsEnvirionment {

// "common.event", which also lets a page drop all its listeners at once.
class KJsRouterApiEventHandler : public KxJSApiEventHandler
{
    Q_OBJECT

public:
    using KxJSApiEventHandler::KxJSApiEventHandler;

    Q_INVOKABLE void clearEventListeners(KxWebViewJSContext &context);
};

} // namespace JsEnvirionment
