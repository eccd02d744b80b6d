#include "widgetservice/ipc/ipc_handler.h"

#include "core/log.h"
#include "widgetservice/ipc/msg_helper.h"
#include "widgetservice/ipc/notice_callers.h"
#include "widgetservice/ipc/notice_handlers.h"
#include "widgetservice/ipc/request_handlers.h"
#include "widgetservice/ipc/show_widget_handler.h"
#include "widgetservice/ipc/task_message.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Longer than a process takes to find a new server and register its proxies again, even when it
// has been slow to notice that the old one died.
constexpr int keptLimitMs = 60000;
// The requester may be stopped for a while. A grant that comes later still reaches it, and it
// then finds that no window has its request.
constexpr int claimForwardLimitMs = 30000;

using Task = KNuvCloudWidgetsIpcTaskBase;
using MsgHandler = KNuvCloudWidgetsIpcTaskMsgHandler;

template<typename Handler>
MsgHandler *make(const MsgHandler::Origin &origin)
{
    return new Handler(origin);
}

constexpr struct
{
    Task::TaskType type;
    MsgHandler *(*create)(const MsgHandler::Origin &);
} msgHandlerFactories[] = {
    {Task::TaskType_ShowWidget, make<KNuvCloudWidgetsIpcTaskMsgHandler_ShowWidget>},
    {Task::TaskType_CloseWidget, make<KNuvCloudWidgetsIpcTaskMsgHandler_CloseWidget>},
    {Task::TaskType_CloseAllWidget, make<KNuvCloudWidgetsIpcTaskMsgHandler_CloseAllWidget>},
    {Task::TaskType_RegisterProxyProperty,
     make<KNuvCloudWidgetsIpcTaskMsgHandler_RegisterProxyInfo>},
    {Task::TaskType_RegisterExistWidgets,
     make<KNuvCloudWidgetsIpcTaskMsgHandler_RegisterExistWidgets>},
    {Task::TaskType_UnRegisterWidgetProperty,
     make<KNuvCloudWidgetsIpcTaskMsgHandler_UnRegisterWidgetProperty>},
    {Task::TaskType_NotifyClientCloseWidget,
     make<KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientCloseWidget>},
    {Task::TaskType_NotifyClientActiveWidget,
     make<KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientActiveWidget>},
    {Task::TaskType_NotifyClientShowWidget,
     make<KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientShowWidget>},
    {Task::TaskType_NotifyWidgetCloseResult,
     make<KNuvCloudWidgetsIpcTaskMsgHandler_NotifyWidgetCloseResult>},
    {Task::TaskType_ChangeWidgetCloseAble,
     make<KNuvCloudWidgetsIpcTaskMsgHandler_ChangeWidgetCloseAble>},
    {Task::TaskType_GetIsExistWidget, make<KNuvCloudWidgetsIpcTaskMsgHandler_GetIsExistWidget>},
    {Task::TaskType_ClaimShowWidget, make<KNuvCloudWidgetsIpcTaskMsgHandler_ClaimShowWidget>},
};

void finishCaller(QObject *task, bool ok, const QJsonObject &result)
{
    const std::unique_ptr<KNuvCloudWidgetsIpcTaskCaller> caller(
        qobject_cast<KNuvCloudWidgetsIpcTaskCaller *>(task));
    if (caller)
        caller->onResult(ok, result);
}

} // namespace

KNuvCloudWidgetsIpcHandler::KNuvCloudWidgetsIpcHandler(KNuvCloudMsgHelper *msgHelper,
                                                       QObject *parent)
    : QObject(parent)
    , m_msgHelper(msgHelper)
{
    if (qApp)
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { stopChecking(); });
}

void KNuvCloudWidgetsIpcHandler::sendMsg(qint64 socketId, const QString &message)
{
    m_msgHelper->sendMsg(socketId, message);
}

void KNuvCloudWidgetsIpcHandler::postMsg(qint64 socketId, const QString &message)
{
    QMetaObject::invokeMethod(
        this, [this, socketId, message] { handleMsg(socketId, message); }, Qt::QueuedConnection);
}

bool KNuvCloudWidgetsIpcHandler::isProxyLive(const QString &proxyId) const
{
    return m_msgHelper->isSocketValid(m_proxies.value(proxyId).socketId);
}

bool KNuvCloudWidgetsIpcHandler::removeWidget(const QString &widgetId)
{
    const auto removed =
        std::remove_if(m_widgets.begin(), m_widgets.end(),
                       [&](const WidgetProperty &widget) { return widget.WidgetId == widgetId; });
    const bool found = removed != m_widgets.end();
    m_widgets.erase(removed, m_widgets.end());
    return found;
}

void KNuvCloudWidgetsIpcHandler::closeWidget(const WidgetProperty &widget)
{
    (new KNuvCloudWidgetsIpcTaskCaller_NotifyClientCloseWidget(this, widget))
        ->sendTask(m_proxies.value(widget.OwnerId).socketId);
    removeWidget(widget.WidgetId);
}

void KNuvCloudWidgetsIpcHandler::passCloseReport(const CloseReport &report,
                                                 std::function<void(bool)> passed)
{
    if (isProxyLive(report.proxyId)) {
        (new KNuvCloudWidgetsIpcTaskCaller_NotifyWidgetCloseResult(this, report))
            ->sendTask(m_proxies.value(report.proxyId).socketId);
        if (passed)
            passed(true);
        return;
    }
    LOG_CLASS("close result of %1 kept until proxy %2 registers", report.widgetId, report.proxyId);
    keep(
        report.proxyId, [this, report, passed] { passCloseReport(report, passed); },
        [report, passed] {
            LOG_PLAIN("close result of %1 dropped: proxy %2 did not register again",
                      report.widgetId, report.proxyId);
            if (passed)
                passed(false);
        });
}

void KNuvCloudWidgetsIpcHandler::passClaim(const ShowClaim &claim, std::function<void(bool)> answer)
{
    if (isProxyLive(claim.callerId)) {
        (new KNuvCloudWidgetsIpcTaskCaller_ClaimShowWidget(this, claim, claimForwardLimitMs,
                                                           answer))
            ->sendTask(m_proxies.value(claim.callerId).socketId);
        return;
    }
    keep(
        claim.callerId, [this, claim, answer] { passClaim(claim, answer); },
        [claim, answer] {
            LOG_PLAIN("claim of %1 refused: requester %2 did not register", claim.widgetId,
                      claim.callerId);
            answer(false);
        });
}

void KNuvCloudWidgetsIpcHandler::keep(const QString &proxyId, std::function<void()> pass,
                                      std::function<void()> drop)
{
    m_kept.append({proxyId, std::move(pass), std::move(drop), QDeadlineTimer(keptLimitMs)});
    QTimer::singleShot(keptLimitMs, this, &KNuvCloudWidgetsIpcHandler::forgetExpiredMessages);
}

void KNuvCloudWidgetsIpcHandler::passKeptMessages(const QString &proxyId)
{
    const QList<Kept> kept = std::exchange(m_kept, {});
    for (const Kept &entry : kept) {
        if (entry.proxyId == proxyId)
            entry.pass();
        else
            m_kept.append(entry);
    }
}

void KNuvCloudWidgetsIpcHandler::forgetExpiredMessages()
{
    const QList<Kept> kept = std::exchange(m_kept, {});
    for (const Kept &entry : kept) {
        if (entry.expiry.hasExpired())
            entry.drop();
        else
            m_kept.append(entry);
    }
}

void KNuvCloudWidgetsIpcHandler::forgetConnection(qint64 socketId)
{
    QStringList gone;
    for (auto it = m_proxies.begin(); it != m_proxies.end();) {
        if (it->socketId == socketId) {
            gone.append(it.key());
            it = m_proxies.erase(it);
        } else {
            ++it;
        }
    }
    const QList<WidgetProperty> widgets = std::exchange(m_widgets, {});
    QStringList answered;
    for (const WidgetProperty &widget : widgets) {
        if (!gone.contains(widget.OwnerId)) {
            m_widgets.append(widget);
            continue;
        }
        // The registry may list a window twice.
        if (!widget.HandleResultByCaller || gone.contains(widget.CallerId)
            || answered.contains(widget.WidgetId)) {
            continue;
        }
        answered.append(widget.WidgetId);
        LOG_CLASS("window of %1 ended with the process of its owner %2", widget.WidgetId,
                  widget.OwnerId);
        passCloseReport(
            {false, widget.CallerId, widget.WidgetType, widget.WidgetId, widget.WidgetArgs, {}});
    }
}

void KNuvCloudWidgetsIpcHandler::handleMsg(qint64 socketId, const QString &text)
{
    const std::optional<TaskMessage> message = TaskMessage::parse(text);
    if (!message)
        return;

    if (message->type == Task::TaskType_InvokeResult)
        return finishCaller(getTask(message->taskId, true), message->ok, message->result);

    if (message->type == Task::TaskType_ReportAlive) {
        QObject *task = getTask(message->taskId, false);
        if (const auto *caller = qobject_cast<KNuvCloudWidgetsIpcTaskCaller *>(task))
            extendTask(message->taskId, caller->timeoutMs());
        return;
    }

    for (const auto &factory : msgHandlerFactories) {
        if (factory.type == message->type)
            return factory.create({this, socketId, message->taskId})->handle(message->params);
    }
}

void KNuvCloudWidgetsIpcHandler::onTaskTimeout(QObject *task)
{
    const std::unique_ptr<KNuvCloudWidgetsIpcTaskCaller> caller(
        qobject_cast<KNuvCloudWidgetsIpcTaskCaller *>(task));
    if (caller)
        caller->onTimeout();
}
