#include "widgetservice/ipc/msg_helper.h"

#include "core/log.h"
#include "widgetservice/ipc/frames.h"

void KNuvCloudMsgHelper::registerSocket(QLocalSocket *socket)
{
    if (!socket)
        return;
    m_sockets.insert(++m_lastId, socket);
    m_ids.insert(socket, m_lastId);
}

void KNuvCloudMsgHelper::unRegisterSocket(const QLocalSocket *socket)
{
    m_sockets.remove(m_ids.take(socket));
}

void KNuvCloudMsgHelper::sendMsg(qint64 socketId, const QString &message)
{
    QLocalSocket *socket = m_sockets.value(socketId);
    if (!socket || !socket->isWritable())
        return LOG_CLASS("error: the socket is disconnected.");

    socket->write(ipc::frame(message));
    socket->flush();
}
