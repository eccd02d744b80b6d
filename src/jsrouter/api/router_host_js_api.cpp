#include "jsrouter/api/router_host_js_api.h"

#include "core/log.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/app/json_helper.h>
#include <ozmlite/web/standard_handlers.h>

namespace JsEnvirionment {

void KJsRouterHostJsApi::notifyAction(const QString &type, const QJsonObject &data,
                                      const QString &source)
{
    push("JsEnvirionment::KJsRouterHostJsApi::notifyAction", "Corvane.Event.NotifyAction",
         {{"type", type},
          {"source", source},
          {"data", data},
          {"company", KZephUtil::instance()->isCompanyAccount()}});
}

void KJsRouterHostJsApi::notifyWebViewClose(const QString &id)
{
    push("JsEnvirionment::KJsRouterHostJsApi::notifyWebViewClose",
         "Corvane.Event.NotifyWebViewClose", {{"id", id}});
}

void KJsRouterHostJsApi::push(const char *function, const char *event, const QJsonObject &payload)
{
    const QString json = JsonHelper::convertQJsonToString(payload);
    KCloudModuleUtil::writeModuleLog(KCloudModuleUtil::formatText("%1:(%2)", function, json));
    if (KxJSApiEventHandler *events = eventHandler())
        events->broadcastEventToCurrentWebview(event, json);
}

} // namespace JsEnvirionment
