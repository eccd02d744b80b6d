#include "widgetservice/ipc/server_base.h"

#include "core/log.h"
#include "widgetservice/ipc/msg_helper.h"

KNuvCloudIpcServerBase::KNuvCloudIpcServerBase(KNuvCloudMsgHelper *msgHelper)
    : KNuvCloudIpcObjectBase(msgHelper)
{
    connect(&m_server, &QLocalServer::newConnection, this,
            &KNuvCloudIpcServerBase::onNewConnection);
}

KNuvCloudIpcServerBase::~KNuvCloudIpcServerBase()
{
    for (QLocalSocket *socket : qAsConst(m_clients)) {
        if (socket)
            socket->disconnect(this);
    }
}

bool KNuvCloudIpcServerBase::startListening(const QString &serverKey)
{
    if (serverKey.isEmpty()) {
        LOG_CLASS("server key is already empty");
        return true;
    }
    if (serverKey == m_serverKey && isListening()) {
        LOG_CLASS("server is already listening");
        return true;
    }

    m_serverKey = serverKey;
    LOG_CLASS("try listening, serverKey: %1", serverKey);
    stopListening();
    const QString path = socketPath(serverKey);
    if (isAnswered(path)) {
        LOG_CLASS("another server answers on %1; this process does not listen", path);
        return false;
    }
    QLocalServer::removeServer(path);
    return m_server.listen(path);
}

// Whatever lock another process holds or lacks, such as one of an earlier build or one whose lock
// file a cleaner removed. Connecting to a local socket does not wait: a listener that is stopped
// still has its connections queued.
bool KNuvCloudIpcServerBase::isAnswered(const QString &path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool answered = probe.state() != QLocalSocket::UnconnectedState;
    probe.abort();
    return answered;
}

void KNuvCloudIpcServerBase::disconnectClients()
{
    // What was written last, such as a result passed on just before the end, goes out first.
    for (QLocalSocket *socket : std::exchange(m_clients, {})) {
        if (!socket)
            continue;
        socket->flush();
        socket->abort();
    }
}

void KNuvCloudIpcServerBase::onNewConnection()
{
    LOG_CLASS();
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        msgHelper()->registerSocket(socket);
        m_clients.append(socket);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, this,
                [this, socket] { onClientDisconnected(socket); });
        connect(socket, &QLocalSocket::errorOccurred, this, &KNuvCloudIpcServerBase::onClientError);
        connect(socket, &QLocalSocket::stateChanged, this,
                &KNuvCloudIpcServerBase::onClientStateChanged);
    }
}

void KNuvCloudIpcServerBase::onClientDisconnected(QLocalSocket *socket)
{
    LOG_CLASS();
    const qint64 socketId = msgHelper()->getSocketId(socket);
    msgHelper()->unRegisterSocket(socket);
    m_clients.removeOne(socket);
    socket->deleteLater();
    if (socketId != 0)
        onClientGone(socketId);
}

void KNuvCloudIpcServerBase::onReadyRead(QLocalSocket *socket)
{
    static const QString function = KNUV_FUNCTION;
    deliverMessages(socket, function);
}

void KNuvCloudIpcServerBase::onClientError(QLocalSocket::LocalSocketError error)
{
    debugLog(KNUV_FUNCTION, QString("error: %1").arg(error));
}

void KNuvCloudIpcServerBase::onClientStateChanged(QLocalSocket::LocalSocketState state)
{
    debugLog(KNUV_FUNCTION, QString("state: %1").arg(state));
}
