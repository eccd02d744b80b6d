#pragma once

#include <QLocalSocket>
#include <QMap>
#include <QPointer>

// Numbers the live sockets of a process, and sends to them by number. No id is given out twice;
// 0 stands for no socket.
class KNuvCloudMsgHelper
{
public:
    void registerSocket(QLocalSocket *socket);
    void unRegisterSocket(const QLocalSocket *socket);
    qint64 getSocketId(const QLocalSocket *socket) const { return m_ids.value(socket); }
    bool isSocketValid(qint64 socketId) const { return m_sockets.value(socketId); }

    // A write that fails disconnects the socket before this returns.
    void sendMsg(qint64 socketId, const QString &message);

private:
    qint64 m_lastId = 0;
    QMap<qint64, QPointer<QLocalSocket>> m_sockets;
    QMap<const QLocalSocket *, qint64> m_ids;
};
