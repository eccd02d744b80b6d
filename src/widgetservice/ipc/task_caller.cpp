/*
 * Sends one task under a new random id, then files itself with the handler under that id, where
 * its result, its time limit or cancel() finds it.
 */
#include "widgetservice/ipc/task_caller.h"

#include "widgetservice/ipc/ipc_handler.h"
#include "widgetservice/ipc/task_message.h"

KNuvCloudWidgetsIpcTaskCaller::KNuvCloudWidgetsIpcTaskCaller(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                                             TaskType taskType,
                                                             const QJsonValue &params,
                                                             int timeoutMs)
    : KNuvCloudWidgetsIpcTaskBase(ipcHandler)
    , m_taskId(QUuid::createUuid().toString(QUuid::Id128))
    , m_taskType(taskType)
    , m_params(params)
    , m_timeoutMs(timeoutMs)
{
}

bool KNuvCloudWidgetsIpcTaskCaller::sendTask(qint64 socketId)
{
    // Not filed yet at this point, so no result or deadline would ever delete the caller.
    if (socketId == 0) {
        deleteLater();
        return false;
    }
    ipcHandler()->sendMsg(socketId, buildTaskMessage());
    ipcHandler()->addTask(m_taskId, m_timeoutMs, this);
    return true;
}

void KNuvCloudWidgetsIpcTaskCaller::cancel()
{
    // Taken out first, so that nothing finds the task by its id while the deletion is pending.
    ipcHandler()->getTask(m_taskId, true);
    deleteLater();
}

void KNuvCloudWidgetsIpcTaskCaller::onResult(bool, const QJsonObject &) {}

void KNuvCloudWidgetsIpcTaskCaller::onTimeout()
{
    onResult(false, {});
}

QString KNuvCloudWidgetsIpcTaskCaller::buildTaskMessage() const
{
    return TaskMessage::taskText(m_taskId, m_taskType, m_params);
}
