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

bool mayShow(const WidgetProperty &show, QWidget *&parent, bool &flag, QVariantMap &parentProperty)
{
    return KNuvCloudWidgetsManager::instance()->queryCanShowWidget(show.OwnerId, show, parent, flag,
                                                                   parentProperty);
}

// The proxy's query function is asked before the request is claimed, so that a refusal leaves the
// request to the next process; unless a window here may take it, which needs no asking.
std::function<bool()> planActivateOrShow(const WidgetProperty &active, const WidgetProperty &show)
{
    if (!handlerOf(show, true))
        return {};

    const bool mayActivate = active.WidgetType == show.WidgetType;
    QWidget *parent = nullptr;
    bool flag = true;
    QVariantMap parentProperty;
    const bool asked = !mayActivate;
    if (asked && !mayShow(show, parent, flag, parentProperty))
        return {};

    return [=, parent = QPointer<QWidget>(parent)]() mutable {
        KNuvCloudWidgetsHandlerBase *handler = handlerOf(show, true);
        if (!handler)
            return false;
        if (mayActivate && handler->activeWidgetByWidgetProperty(active, show))
            return true;
        QWidget *shownParent = parent;
        if (!asked && !mayShow(show, shownParent, flag, parentProperty))
            return false;
        return !handler->showWidget(shownParent, parentProperty, show, flag).isEmpty();
    };
}

// The requester may have shown the window itself by now, or another process may have it: only the
// first claim is granted. The window is announced before the answer, since the server may have
// given up on this process meanwhile.
void carryOutOnceClaimed(const WidgetProperty &request, const std::function<bool()> &carryOut,
                         const std::function<void(bool)> &reply)
{
    KNuvCloudWidgetsManager *manager = KNuvCloudWidgetsManager::instance();
    manager->claimRequest(request, [manager, request, carryOut, reply](bool granted) {
        if (!granted) {
            LOG_PLAIN("request shown elsewhere %1", request.WidgetId);
            return reply(false);
        }
        LOG_PLAIN("claim of %1 granted; showing it here", request.WidgetId);
        const bool done = carryOut();
        if (done)
            manager->announceWidget(request);
        reply(done);
    });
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
    reportAlive();
    if (!handlerOf(oldProperty, false) || !isWidgetTypeValid(newProperty.WidgetType))
        return replyResult(false);

    const QPointer<KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientActiveWidget> self(this);
    carryOutOnceClaimed(
        newProperty, [=] { return activate(oldProperty, newProperty); },
        [self](bool done) {
            if (self)
                self->replyResult(done);
        });
}

void KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientShowWidget::handle(const QJsonValue &params)
{
    const WidgetProperty show = toProperty(params["showWidgetProperty"]);
    const WidgetProperty active = toProperty(params["activeWidgetProperty"]);
    reportAlive();
    const std::function<bool()> carryOut = planActivateOrShow(active, show);
    if (!carryOut)
        return replyResult(false);

    const QPointer<KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientShowWidget> self(this);
    carryOutOnceClaimed(show, carryOut, [self](bool done) {
        if (self)
            self->replyResult(done);
    });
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
