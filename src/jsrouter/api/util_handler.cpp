#include "jsrouter/api/util_handler.h"

#include "core/page_browser.h"
#include "core/web_js_api.h"
#include "core/widget_helpers.h"
#include "jsrouter/page_loading.h"
#include "jsrouter/web_view_mgr.h"
#include "jsrouter/widget/web_widget.h"

#include <ozmlite/web/asyn_js_object.h>

namespace JsEnvirionment {

KJsRouterApiUtilHandler::KJsRouterApiUtilHandler(KxWebViewAsynJSObject *pageObject,
                                                 KJsRouterWebViewMgr *manager)
    : KxJSApiUtilHandler(pageObject, pageObject)
    , m_manager(manager)
{
}

void KJsRouterApiUtilHandler::createWebWidget(KxWebViewJSContext &context)
{
    QWidget *window = pageWindow();
    if (!m_manager || !window)
        return;
    // Local pages are trusted, so a foreign one must not open a file that it got the user to save.
    if (QUrl(context.getValue("startupurl").toString()).isLocalFile()
        && !jsObject()->requireSecurityLevel(context, 0))
        return;

    const bool canBeParent =
        !window->isHidden() && !window->property(cannotBeParentProperty).toBool();
    QWidget *parent = canBeParent ? window : nullptr;
    KJsRouterWebWidget *widget = m_manager->createWebWidget(parent, context.arguments());
    if (parent && !parent->isVisible()) {
        widget->hide();
    } else {
        widget->show();
        KCloudModuleUtil::raiseWindowToTop(widget);
    }
    context.setResult("id", widget->getWebWidgetId());
    m_manager->startModalClient(context.arguments(), widget);
}

void KJsRouterApiUtilHandler::innerOpenUrl(KxWebViewJSContext &context)
{
    if (!KCloudModuleUtil::admitTrustedCall(
            context, QString("%1::%2").arg(staticMetaObject.className(), __func__)))
        return;
    KCloudModuleUtil::openInPageBrowser(context.getValue("url").toString(),
                                        context.getValue("urlToolbarVisible", true).toBool());
}

} // namespace JsEnvirionment
