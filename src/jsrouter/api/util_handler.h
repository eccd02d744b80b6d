#pragma once

#include <ozmlite/web/standard_handlers.h>

namespace JsEnvirionment {

class KJsRouterWebViewMgr;

// "common.util": opens web widgets, and pages in the suite's page browser.
class KJsRouterApiUtilHandler : public KxJSApiUtilHandler
{
    Q_OBJECT

public:
    KJsRouterApiUtilHandler(KxWebViewAsynJSObject *pageObject, KJsRouterWebViewMgr *manager);

    void createWebWidget(KxWebViewJSContext &context) override;
    void innerOpenUrl(KxWebViewJSContext &context) override;

private:
    QPointer<KJsRouterWebViewMgr> m_manager;
};

} // namespace JsEnvirionment
