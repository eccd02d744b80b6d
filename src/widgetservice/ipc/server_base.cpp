#include "widgetservice/ipc/server_base.h"

#include "core/log.h"
#include "widgetservice/ipc/msg_helper.h"

KNuvCloudIpcServerBase::KNuvCloudIpcServerBase(KNuvCloudMsgHelper *msgHelper)
    : KNuvCloudIpcObjectBase(msgHelper)
{
    connect(&m_server, &QLocalServer::newConnection, this,
            &KNuvCloudIpcServerBase::onNewConnection);
    m_summaryTimer.setSingleShot(true);
    m_summaryTimer.setInterval(summaryIntervalMs);
    connect(&m_summaryTimer, &QTimer::timeout, this, &KNuvCloudIpcServerBase::writeCounts);
}

KNuvCloudIpcServerBase::~KNuvCloudIpcServerBase()
{
    for (auto it = m_clients.keyBegin(); it != m_clients.keyEnd(); ++it)
        (*it)->disconnect(this);
    writeCounts();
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
    const QList<QLocalSocket *> sockets = m_clients.keys();
    for (QLocalSocket *socket : sockets) {
        socket->flush();
        socket->abort();
    }
}

void KNuvCloudIpcServerBase::onNewConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        count(&Counts::came);
        // The rest stays in the kernel, and holds up its sender, until it is read.
        socket->setReadBufferSize(readAheadBytes);
        msgHelper()->registerSocket(socket);
        m_clients.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this,
                [this, socket] { onClientDisconnected(socket); });
        connect(socket, &QLocalSocket::errorOccurred, this, &KNuvCloudIpcServerBase::onClientError);
        connect(socket, &QLocalSocket::stateChanged, this,
                &KNuvCloudIpcServerBase::onClientStateChanged);
    }
}

void KNuvCloudIpcServerBase::onClientDisconnected(QLocalSocket *socket)
{
    const auto found = m_clients.find(socket);
    if (found == m_clients.end())
        return;
    count(&Counts::ended);
    release(*found);
    m_clients.erase(found);
    const qint64 socketId = msgHelper()->getSocketId(socket);
    msgHelper()->unRegisterSocket(socket);
    socket->deleteLater();
    if (socketId != 0)
        onClientGone(socketId);
}

void KNuvCloudIpcServerBase::readFrom(QLocalSocket *socket)
{
    static const QString function = KNUV_FUNCTION;
    const auto found = m_clients.find(socket);
    const qint64 socketId = msgHelper()->getSocketId(socket);
    if (found == m_clients.end() || socketId == 0
        || socket->state() != QLocalSocket::ConnectedState)
        return;
    Client &client = *found;
    // Reads no further than the end of the frame that is coming, so that the reader holds only it.
    while (socket->bytesAvailable() > 0) {
        if (const std::optional<quint32> size = client.reader.nextFrameSize();
            size && *size > smallFrameBytes && client.reserved == 0) {
            if (m_reserved + *size > unfinishedLimitBytes) {
                if (!m_waiting.contains(socket))
                    m_waiting.append(socket);
                return;
            }
            client.reserved = *size;
            m_reserved += *size;
        }
        const std::optional<QString> message = client.reader.read(socket, readAheadBytes);
        if (client.reader.isOversized()) {
            count(&Counts::oversized);
            // Ends the connection at once, through onClientDisconnected.
            return socket->abort();
        }
        if (!message)
            continue;
        release(client);
        if (message->isEmpty())
            continue;
        onMessage(socketId, *message);
        debugLog(function, *message);
    }
}

void KNuvCloudIpcServerBase::release(Client &client)
{
    if (client.reserved == 0)
        return;
    m_reserved -= std::exchange(client.reserved, 0);
    QMetaObject::invokeMethod(this, &KNuvCloudIpcServerBase::resumeWaiting, Qt::QueuedConnection);
}

void KNuvCloudIpcServerBase::resumeWaiting()
{
    for (const QPointer<QLocalSocket> &socket : std::exchange(m_waiting, {})) {
        if (socket)
            readFrom(socket);
    }
}

void KNuvCloudIpcServerBase::onClientError(QLocalSocket::LocalSocketError error)
{
    debugLog(KNUV_FUNCTION, QString("error: %1").arg(error));
}

void KNuvCloudIpcServerBase::onClientStateChanged(QLocalSocket::LocalSocketState state)
{
    debugLog(KNUV_FUNCTION, QString("state: %1").arg(state));
}

void KNuvCloudIpcServerBase::count(int Counts::*what)
{
    ++(m_counts.*what);
    if (!m_summaryTimer.isActive())
        m_summaryTimer.start();
}

void KNuvCloudIpcServerBase::writeCounts()
{
    const Counts counts = std::exchange(m_counts, {});
    if (counts.came == 0 && counts.ended == 0)
        return;
    QString text = QString("since the last count: %1 connections came, %2 ended")
                       .arg(QString::number(counts.came), QString::number(counts.ended));
    if (counts.oversized)
        text += QString(", %1 of them at a frame over %2 bytes")
                    .arg(QString::number(counts.oversized), QString::number(ipc::maxFrameBytes));
    LOG_CLASS(text);
}
