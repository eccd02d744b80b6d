#pragma once

#include "jsrouter/api/router_js_object.h"

namespace JsEnvirionment {

class KJsRouterWebWidget;

// The page object of a web widget, and a child of it.
class KJsRouterWebWidgetJsObject : public KJsRouterWebViewAsynJSObject
{
    Q_OBJECT

public:
    KJsRouterWebWidgetJsObject(KJsRouterWebWidget *widget, KJsRouterWebViewMgr *manager,
                               const QString &name);

    Q_INVOKABLE void createGroupFinished(KxWebViewJSContext &) {}
    Q_INVOKABLE void setDragHeight(KxWebViewJSContext &context);
    Q_INVOKABLE void getWebWidgetId(KxWebViewJSContext &context);
    Q_INVOKABLE void getWebWidgetSize(KxWebViewJSContext &context);

signals:
    void sig_dragHeightChanged(int height);

private:
    KJsRouterWebWidget *const m_widget;
};

} // namespace JsEnvirionment
