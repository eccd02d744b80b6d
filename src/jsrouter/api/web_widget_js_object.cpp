#include "jsrouter/api/web_widget_js_object.h"

#include "jsrouter/widget/web_widget.h"

#include <ozmlite/web/web_view_container.h>

namespace JsEnvirionment {

KJsRouterWebWidgetJsObject::KJsRouterWebWidgetJsObject(KJsRouterWebWidget *widget,
                                                       KJsRouterWebViewMgr *manager,
                                                       const QString &name)
    : KJsRouterWebViewAsynJSObject(widget, widget->container(), manager, name)
    , m_widget(widget)
{
}

void KJsRouterWebWidgetJsObject::setDragHeight(KxWebViewJSContext &context)
{
    emit sig_dragHeightChanged(context.getValue("height").toInt());
    context.setOk();
}

void KJsRouterWebWidgetJsObject::getWebWidgetId(KxWebViewJSContext &context)
{
    context.setResult("webWidgetId", m_widget->getWebWidgetId());
}

void KJsRouterWebWidgetJsObject::getWebWidgetSize(KxWebViewJSContext &context)
{
    const QSize size = m_widget->webWidgetSize();
    context.setOk();
    context.setResults({{"width", size.width()}, {"height", size.height()}});
}

} // namespace JsEnvirionment
