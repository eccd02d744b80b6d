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
constexpr int keptReportLimitMs = 60000;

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
    m_keptReports.append({report, std::move(passed), QDeadlineTimer(keptReportLimitMs)});
    QTimer::singleShot(keptReportLimitMs, this, &KNuvCloudWidgetsIpcHandler::forgetExpiredReports);
}

void KNuvCloudWidgetsIpcHandler::passKeptCloseReports(const QString &proxyId)
{
    const QList<KeptReport> kept = std::exchange(m_keptReports, {});
    for (const KeptReport &entry : kept) {
        if (entry.report.proxyId == proxyId)
            passCloseReport(entry.report, entry.passed);
        else
            m_keptReports.append(entry);
    }
}

void KNuvCloudWidgetsIpcHandler::forgetExpiredReports()
{
    const QList<KeptReport> kept = std::exchange(m_keptReports, {});
    for (const KeptReport &entry : kept) {
        if (!entry.expiry.hasExpired()) {
            m_keptReports.append(entry);
            continue;
        }
        LOG_CLASS("close result of %1 dropped: proxy %2 did not register again",
                  entry.report.widgetId, entry.report.proxyId);
        if (entry.passed)
            entry.passed(false);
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
