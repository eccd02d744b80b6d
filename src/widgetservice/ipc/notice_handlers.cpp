#include "widgetservice/ipc/notice_handlers.h"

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

} // namespace

void KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientCloseWidget::handle(const QJsonValue &params)
{
    const WidgetProperty property = toProperty(params);
    KNuvCloudWidgetsHandlerBase *handler = handlerOf(property, false);
    replyResult(handler && handler->closeWidgetByWidgetProperty(property, true));
}

void KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientActiveWidget::handle(const QJsonValue &params)
{
    const WidgetProperty oldProperty = toProperty(params["oldWidgetProperty"]);
    const WidgetProperty newProperty = toProperty(params["newWidgetProperty"]);
    KNuvCloudWidgetsHandlerBase *handler = handlerOf(oldProperty, false);
    replyResult(handler && isWidgetTypeValid(newProperty.WidgetType)
                && handler->activeWidgetByWidgetProperty(oldProperty, newProperty));
}

void KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientShowWidget::handle(const QJsonValue &params)
{
    const WidgetProperty show = toProperty(params["showWidgetProperty"]);
    const WidgetProperty active = toProperty(params["activeWidgetProperty"]);
    KNuvCloudWidgetsHandlerBase *handler = handlerOf(show, true);
    if (!handler)
        return replyResult(false);
    if (active.WidgetType == show.WidgetType && handler->activeWidgetByWidgetProperty(active, show))
        return replyResult(true);

    QWidget *parent = nullptr;
    bool flag = true;
    QVariantMap parentProperty;
    const bool allowed = KNuvCloudWidgetsManager::instance()->queryCanShowWidget(
        show.OwnerId, show, parent, flag, parentProperty);
    replyResult(allowed && !handler->showWidget(parent, parentProperty, show, flag).isEmpty());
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
