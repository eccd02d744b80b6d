#include "widgetservice/ipc/request_handlers.h"

#include "widgetservice/ipc/ipc_handler.h"

#include <QJsonArray>

#include <optional>

using KNuvCloudWidgetsDef::widgetPropertyFromJson;

namespace {

bool isRegistrable(KNuvCloudWidgetsIpcHandler *server, const WidgetProperty &widget)
{
    return isWidgetTypeValid(widget.WidgetType)
        && server->getProxyPropertyMap().contains(widget.OwnerId);
}

// Of one type, or of all.
void closeClosableWidgets(KNuvCloudWidgetsIpcHandler *server, std::optional<int> type)
{
    const QList<WidgetProperty> widgets = server->getWidgetPropertyList();
    for (const WidgetProperty &widget : widgets) {
        if (widget.closeAble && (!type || widget.WidgetType == *type))
            server->closeWidget(widget);
    }
}

} // namespace

void KNuvCloudWidgetsIpcTaskMsgHandler_RegisterProxyInfo::handle(const QJsonValue &params)
{
    const QString proxyId = params["proxyId"].toString();
    if (socketId() == 0 || proxyId.isEmpty())
        return replyResult(false);

    const CallerType callerType = params["callerType"].toVariant().toString();
    ipcHandler()->getProxyPropertyMap().insert(proxyId, {proxyId, callerType, socketId()});
    ipcHandler()->passKeptMessages(proxyId);
    replyResult(true);
}

void KNuvCloudWidgetsIpcTaskMsgHandler_RegisterExistWidgets::handle(const QJsonValue &params)
{
    bool recorded = false;
    for (const QJsonValue element : params.toArray()) {
        const WidgetProperty widget = widgetPropertyFromJson(element.toObject());
        if (isRegistrable(ipcHandler(), widget)) {
            ipcHandler()->getWidgetPropertyList().append(widget);
            ipcHandler()->onWindowAnnounced(widget.WidgetId);
            recorded = true;
        }
    }
    replyResult(recorded);
}

void KNuvCloudWidgetsIpcTaskMsgHandler_UnRegisterWidgetProperty::handle(const QJsonValue &params)
{
    const WidgetProperty widget = widgetPropertyFromJson(params.toObject());
    if (isRegistrable(ipcHandler(), widget))
        ipcHandler()->onWindowWithdrawn(widget.WidgetId);
    replyResult(isRegistrable(ipcHandler(), widget) && ipcHandler()->removeWidget(widget.WidgetId));
}

void KNuvCloudWidgetsIpcTaskMsgHandler_CloseWidget::handle(const QJsonValue &params)
{
    if (!isWidgetTypeValid(params.toInt()))
        return replyResult(false);

    closeClosableWidgets(ipcHandler(), params.toInt());
    replyResult(true);
}

void KNuvCloudWidgetsIpcTaskMsgHandler_CloseAllWidget::handle(const QJsonValue &)
{
    closeClosableWidgets(ipcHandler(), std::nullopt);
    replyResult(true);
}

// The question is either a type, or a type with the widget id of one request.
void KNuvCloudWidgetsIpcTaskMsgHandler_GetIsExistWidget::handle(const QJsonValue &params)
{
    const int type = params.isObject() ? params["widgetType"].toInt() : params.toInt();
    const QString widgetId = params["widgetId"].toString();
    for (const WidgetProperty &widget : qAsConst(ipcHandler()->getWidgetPropertyList())) {
        if (widget.WidgetType == type && (widgetId.isEmpty() || widget.WidgetId == widgetId)
            && ipcHandler()->isProxyLive(widget.OwnerId)) {
            return replyResult(true, {{"exist", true}});
        }
    }
    replyResult(false);
}

void KNuvCloudWidgetsIpcTaskMsgHandler_ChangeWidgetCloseAble::handle(const QJsonValue &params)
{
    const QString widgetId = params["widgetId"].toString();
    for (WidgetProperty &widget : ipcHandler()->getWidgetPropertyList()) {
        if (!widgetId.isEmpty() && widget.WidgetId == widgetId
            && widget.OwnerId == params["ownerId"].toString()
            && widget.WidgetType == params["widgetType"].toInt()) {
            widget.closeAble = params["closeAble"].toBool();
            return replyResult(true);
        }
    }
    replyResult(false);
}
