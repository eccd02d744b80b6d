#include "jsrouter/api/router_js_object.h"

#include "core/conversions.h"
#include "core/host_state.h"
#include "core/module_settings.h"
#include "core/page_browser.h"
#include "jsrouter/api/event_handler.h"
#include "jsrouter/api/network_handler.h"
#include "jsrouter/api/util_handler.h"
#include "jsrouter/api/web_view_handler.h"
#include "jsrouter/page_loading.h"
#include "jsrouter/transfer/transfer_handler.h"
#include "jsrouter/web_view_mgr.h"
#include "zephclient/service_call.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace JsEnvirionment {
namespace {

constexpr uint loadErrorType = 1;
constexpr uint submittedResponseType = 2;

// Pages read the reason of these methods under "error_msg", not under "errormsg".
void fail(KxWebViewJSContext &context, const char *reason)
{
    context.setResults({{g_str_callstatus, g_str_error}, {"error_msg", reason}});
}

} // namespace

KJsRouterWebViewAsynJSObject::KJsRouterWebViewAsynJSObject(QObject *parent,
                                                           KxWebViewJsApiRunner *container,
                                                           KJsRouterWebViewMgr *manager,
                                                           const QString &name)
    : KWebViewAsynJSObject(parent, container, name)
    , m_manager(manager)
{
}

void KJsRouterWebViewAsynJSObject::initHandlers()
{
    if (isHandlersValid())
        return;
    KWebViewAsynJSObject::initHandlers();
    setHandler("common.util", new KJsRouterApiUtilHandler(this, m_manager));
    setHandler("common.webview", new KJsRouterApiWebViewHandler(this, m_manager));
    setHandler("common.event", new KJsRouterApiEventHandler(this, this));
    setHandler("corvane.transfer", new KJsRouterApiTransferHandler(this));
    if (KNuvCloudModuleSettings::value("HttpRequestZephUsingNuvsids", true).toBool())
        setHandler("common.network", new KJsRouterApiNetworkHandler(this, this));
}

void KJsRouterWebViewAsynJSObject::notifyActionToJsRouter(KxWebViewJSContext &context)
{
    if (!admit(context, __func__))
        return;
    if (!m_manager)
        return fail(context, "Js Envirionment not available");
    const QString type = context.getValue("type").toString();
    if (type.isEmpty())
        return fail(context, "type is empty");
    m_manager->notifyWebViewAction(type, context.getValue("data").toJsonObject(),
                                   context.getValue("source").toString());
}

void KJsRouterWebViewAsynJSObject::getExistWebViews(KxWebViewJSContext &context)
{
    const auto urls = m_manager ? m_manager->getExistWebViews() : QMap<QString, QString>();
    QJsonArray webViews;
    for (auto it = urls.cbegin(); it != urls.cend(); ++it)
        webViews.append(QJsonObject{{"id", it.key()}, {"url", it.value()}});
    context.setOk();
    context.setResult("webviews", webViews);
}

void KJsRouterWebViewAsynJSObject::openBrowserPage(KxWebViewJSContext &context)
{
    if (!admit(context, __func__))
        return;
    const QString url = context.getValue("url").toString();
    if (!KCloudModuleUtil::isBrowserAddress(url))
        return fail(context, url.isEmpty() ? "url is empty" : "url is invalid");
    context.setOk();
    KCloudModuleUtil::openInPageBrowser(url, false);
}

void KJsRouterWebViewAsynJSObject::sendCommand(KxWebViewJSContext &context)
{
    if (!admit(context, __func__))
        return;
    const bool isEmpty = context.getValue("cmd").toString().isEmpty();
    context.setResult("result", g_str_error);
    context.setResult(g_str_errormsg, isEmpty ? "cmd is empty" : "Unable to process this command");
}

void KJsRouterWebViewAsynJSObject::onRoamingBoxChanged(KxWebViewJSContext &context)
{
    if (admit(context, __func__))
        callService("notifyRoamingBoxChanged", {});
}

void KJsRouterWebViewAsynJSObject::showUserIdentityVerifyDialog(KxWebViewJSContext &context)
{
    const bool hadToBeStarted = KCloudModuleUtil::ensureZephProcessRunning();
    if (hadToBeStarted)
        return fail(context, "Zeph process is not running");
    callService("showUserIdentityVerifyDialog", {{"appName", QCoreApplication::applicationName()}});
}

void KJsRouterWebViewAsynJSObject::filePermApprovalLoadError(KxWebViewJSContext &context)
{
    const bool failed = context.getValue("errorType").toUInt() == loadErrorType;
    if (failed) {
        QMetaObject::invokeMethod(this, &KJsRouterWebViewAsynJSObject::sig_webViewLoadFail,
                                  Qt::QueuedConnection);
    }
    context.setResult("status", failed);
}

void KJsRouterWebViewAsynJSObject::submitDownloadRequestResult(KxWebViewJSContext &context)
{
    const bool accepted =
        m_manager && context.getValue("responseType").toUInt() == submittedResponseType;
    if (accepted) {
        m_manager->setModalResult(KCloudModuleUtil::jsonObjectToString(
            {{"text", tr("submission successful")}, {"type", "2"}}));
    }
    context.setResult("status", accepted);
}

void KJsRouterWebViewAsynJSObject::message(KxWebViewJSContext &context)
{
    admit(context, __func__);
}

void KJsRouterWebViewAsynJSObject::flushFileList(KxWebViewJSContext &context)
{
    admit(context, __func__);
}

void KJsRouterWebViewAsynJSObject::flushTeamList(KxWebViewJSContext &context)
{
    admit(context, __func__);
}

void KJsRouterWebViewAsynJSObject::jumpToGroup(KxWebViewJSContext &context)
{
    admit(context, __func__);
}

void KJsRouterWebViewAsynJSObject::showCompanyAssistantPage(KxWebViewJSContext &context)
{
    admit(context, __func__);
}

void KJsRouterWebViewAsynJSObject::notifyToCompanyCloudDocsPage(KxWebViewJSContext &context)
{
    admit(context, __func__);
}

bool KJsRouterWebViewAsynJSObject::admit(KxWebViewJSContext &context, const char *method) const
{
    return checkOperation(context, QString("%1::%2").arg(staticMetaObject.className(), method));
}

} // namespace JsEnvirionment
