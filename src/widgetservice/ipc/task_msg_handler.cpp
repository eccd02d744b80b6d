/*
 * Answers a task on the connection it came from and under the sender's own task id.
 */
#include "widgetservice/ipc/task_msg_handler.h"

#include "widgetservice/ipc/ipc_handler.h"
#include "widgetservice/ipc/task_message.h"

KNuvCloudWidgetsIpcTaskMsgHandler::KNuvCloudWidgetsIpcTaskMsgHandler(const Origin &origin)
    : KNuvCloudWidgetsIpcTaskBase(origin.ipcHandler)
    , m_socketId(origin.socketId)
    , m_taskId(origin.taskId)
{
}

void KNuvCloudWidgetsIpcTaskMsgHandler::replyResult(bool ok, const QJsonObject &result)
{
    ipcHandler()->sendMsg(m_socketId, TaskMessage::resultText(m_taskId, ok, result));
    // Deletion waits for the event loop, so the handle() that replied can still return through
    // this object.
    deleteLater();
}

void KNuvCloudWidgetsIpcTaskMsgHandler::reportAlive()
{
    ipcHandler()->sendMsg(m_socketId, TaskMessage::aliveText(m_taskId));
}
