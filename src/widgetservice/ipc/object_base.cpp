#include "widgetservice/ipc/object_base.h"

#include "core/log.h"
#include "widgetservice/ipc/frames.h"
#include "widgetservice/ipc/msg_helper.h"

#include <pelo/profile.h>

KNuvCloudIpcObjectBase::KNuvCloudIpcObjectBase(KNuvCloudMsgHelper *msgHelper)
    : m_msgHelper(msgHelper)
{
}

void KNuvCloudIpcObjectBase::deliverMessages(QLocalSocket *socket, const QString &function)
{
    const qint64 socketId = m_msgHelper->getSocketId(socket);
    if (socketId == 0)
        return;

    const ipc::Arrival arrival = ipc::readMessages(socket);
    for (const QString &message : arrival.messages) {
        if (message.isEmpty())
            continue;
        onMessage(socketId, message);
        debugLog(function, message);
    }
    if (arrival.oversized)
        socket->abort();
}

QString KNuvCloudIpcObjectBase::socketPath(const QString &serverKey)
{
    return pelo::profile::runtimePath(serverKey);
}

void KNuvCloudIpcObjectBase::debugLog(const QString &function, const QString &message)
{
    const QString tag = function.left(function.indexOf(':'));
    KCloudModuleUtil::writeModuleDebugLog(QStringLiteral("[%1] %2 %3").arg(tag, function, message));
}
