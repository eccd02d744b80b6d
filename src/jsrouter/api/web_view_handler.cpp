#include "jsrouter/api/web_view_handler.h"

#include "core/web_js_api.h"
#include "jsrouter/web_view_mgr.h"
#include "jsrouter/widget/web_widget.h"

#include <ozmlite/web/asyn_js_object.h>
#include <ozmlite/widgets/lite_style.h>

namespace JsEnvirionment {
namespace {

void answer(KxWebViewJSContext &context, bool succeeded)
{
    context.setStatus(succeeded ? g_str_ok : "fail");
}

} // namespace

KJsRouterApiWebViewHandler::KJsRouterApiWebViewHandler(KxWebViewAsynJSObject *pageObject,
                                                       KJsRouterWebViewMgr *manager)
    : KxJSApiWebviewHandler(pageObject, pageObject)
    , m_manager(manager)
{
}

template<typename Operation, typename... Arguments>
bool KJsRouterApiWebViewHandler::actOnWidget(KxWebViewJSContext &context, Operation operation,
                                             Arguments... arguments)
{
    const QString id = context.getValue("id").toString();
    if (id.isEmpty() || !m_manager)
        return false;
    answer(context, std::invoke(operation, m_manager.data(), id, arguments...));
    return true;
}

void KJsRouterApiWebViewHandler::minimize(KxWebViewJSContext &context)
{
    if (!actOnWidget(context, &KJsRouterWebViewMgr::minimizeWebView))
        KxJSApiWebviewHandler::minimize(context);
}

void KJsRouterApiWebViewHandler::maximize(KxWebViewJSContext &context)
{
    if (!actOnWidget(context, &KJsRouterWebViewMgr::maximizeWebView))
        KxJSApiWebviewHandler::maximize(context);
}

void KJsRouterApiWebViewHandler::resize(KxWebViewJSContext &context)
{
    const auto requested = KCloudModuleUtil::requestedSize(context, pageWindow());
    if (!requested)
        return answer(context, false);
    const QSize size = KLiteStyle::dpiScaledSize(*requested);
    if (actOnWidget(context, &KJsRouterWebViewMgr::resizeWebView, size))
        return;

    QWidget *window = pageWindow();
    if (auto *widget = qobject_cast<KJsRouterWebWidget *>(window))
        widget->setContentSize(size);
    else if (window)
        resizeAboutCentre(window, size);
    answer(context, window);
}

void KJsRouterApiWebViewHandler::show(KxWebViewJSContext &context)
{
    if (!actOnWidget(context, &KJsRouterWebViewMgr::showWebView))
        KxJSApiWebviewHandler::show(context);
}

void KJsRouterApiWebViewHandler::hide(KxWebViewJSContext &context)
{
    if (!actOnWidget(context, &KJsRouterWebViewMgr::hideWebView))
        KxJSApiWebviewHandler::hide(context);
}

void KJsRouterApiWebViewHandler::close(KxWebViewJSContext &context)
{
    if (!actOnWidget(context, &KJsRouterWebViewMgr::closeWebView))
        KxJSApiWebviewHandler::close(context);
}

void KJsRouterApiWebViewHandler::isExists(KxWebViewJSContext &context)
{
    const QString id = context.getValue("id").toString();
    const bool canTell = !id.isEmpty() && m_manager;
    answer(context, canTell);
    context.setResult("isExists", canTell && m_manager->isWebViewExists(id));
}

} // namespace JsEnvirionment
