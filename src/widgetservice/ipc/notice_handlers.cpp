#include "widgetservice/ipc/notice_handlers.h"

#include "core/log.h"
#include "widgetservice/handler_manager.h"
#include "widgetservice/ipc/ipc_handler.h"
#include "widgetservice/ipc/notice_callers.h"
#include "widgetservice/widgets_manager.h"

#include <QPointer>

namespace {

WidgetProperty toProperty(const QJsonValue &json)
{
    return KNuvCloudWidgetsDef::widgetPropertyFromJson(json.toObject());
}

KNuvCloudWidgetsHandlerBase *handlerOf(const WidgetProperty &property, bool build)
{
    return KNuvCloudWidgetsHandlerManager::instance()->getHandler(property.WidgetType, build);
}

bool activate(const WidgetProperty &oldProperty, const WidgetProperty &newProperty)
{
    KNuvCloudWidgetsHandlerBase *handler = handlerOf(oldProperty, false);
    return handler && isWidgetTypeValid(newProperty.WidgetType)
        && handler->activeWidgetByWidgetProperty(oldProperty, newProperty);
}

bool activateOrShow(const WidgetProperty &active, const WidgetProperty &show)
{
    KNuvCloudWidgetsHandlerBase *handler = handlerOf(show, true);
    if (!handler)
        return false;
    if (active.WidgetType == show.WidgetType && handler->activeWidgetByWidgetProperty(active, show))
        return true;

    QWidget *parent = nullptr;
    bool flag = true;
    QVariantMap parentProperty;
    const bool allowed = KNuvCloudWidgetsManager::instance()->queryCanShowWidget(
        show.OwnerId, show, parent, flag, parentProperty);
    return allowed && !handler->showWidget(parent, parentProperty, show, flag).isEmpty();
}

bool isSocketLive(qint64 socketId)
{
    return KNuvCloudWidgetsManager::instance()->getMsgHelper()->isSocketValid(socketId);
}

// When its time is up, the requester shows the window itself unless the server it then has knows
// one for the request. So a notice of a server that has died is carried out only when that server
// knows none either, and the window is announced at once.
void carryOutUnlessShown(const WidgetProperty &request, const std::function<bool()> &carryOut)
{
    if (!isWidgetTypeValid(request.WidgetType))
        return;

    KNuvCloudWidgetsManager *manager = KNuvCloudWidgetsManager::instance();
    manager->askIsShown(request.WidgetType, request.WidgetId,
                        [manager, request, carryOut](bool shown) {
                            if (shown)
                                LOG_PLAIN("request shown elsewhere %1", request.WidgetId);
                            else if (carryOut())
                                manager->announceWidget(request);
                        });
}

} // namespace

void KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientCloseWidget::handle(const QJsonValue &params)
{
    const WidgetProperty property = toProperty(params);
    KNuvCloudWidgetsHandlerBase *handler = handlerOf(property, false);
    replyResult(handler && handler->closeWidgetByWidgetProperty(property, true));
}

// The message arrives before the end of the connection does, so only a write tells whether the
// server that sent it is still there; the alive report is that write.
void KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientActiveWidget::handle(const QJsonValue &params)
{
    const WidgetProperty oldProperty = toProperty(params["oldWidgetProperty"]);
    const WidgetProperty newProperty = toProperty(params["newWidgetProperty"]);
    reportAlive();
    if (isSocketLive(socketId()))
        return replyResult(activate(oldProperty, newProperty));

    replyResult(false);
    carryOutUnlessShown(newProperty, [=] { return activate(oldProperty, newProperty); });
}

void KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientShowWidget::handle(const QJsonValue &params)
{
    const WidgetProperty show = toProperty(params["showWidgetProperty"]);
    const WidgetProperty active = toProperty(params["activeWidgetProperty"]);
    reportAlive();
    if (isSocketLive(socketId()))
        return replyResult(activateOrShow(active, show));

    replyResult(false);
    carryOutUnlessShown(show, [=] { return activateOrShow(active, show); });
}

void KNuvCloudWidgetsIpcTaskMsgHandler_NotifyWidgetCloseResult::handle(const QJsonValue &params)
{
    CloseReport report = CloseReport::fromJson(params.toObject());
    if (!report.isValid())
        return replyResult(false);

    // The sender keeps the result until this answer, so that it can send it to the next server
    // should this one die while it waits for the proxy.
    if (report.fromClient) {
        report.fromClient = false;
        const QPointer<KNuvCloudWidgetsIpcTaskMsgHandler_NotifyWidgetCloseResult> self(this);
        return ipcHandler()->passCloseReport(report, [self](bool passed) {
            if (self)
                self->replyResult(passed);
        });
    }
    KNuvCloudWidgetsManager::instance()->notifyWidgetCloseResult(report.proxyId, report.widgetType,
                                                                 report.widgetId, report.widgetArgs,
                                                                 report.closeResult, false);
    replyResult(true);
}
