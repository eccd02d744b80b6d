/*
 * Accepts the clients of a modal connection, splits what they send into lines, answers heartbeats
 * on the spot and passes other messages on through messageReadSig. Each finished line renews its
 * client's time stamp, which a periodic check compares with the silence limit. The socket list,
 * the readers and the shares describe the same clients and have to change together, so a client
 * leaves through dropClient() or, with all others, through finish(). The server gives up when it
 * cannot listen, when no first client comes in time, or when a check finds no socket left.
 */
#include "widgetservice/modal/msg_handler_server.h"

#include "widgetservice/modal/modal_log.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace {

constexpr int heartBeatCheckMs = 1000;
// With a check every 1000 ms, a silent client is dropped at the first check that comes 5000 ms or
// more after its last whole line, so roughly 5 to 6 seconds later.
constexpr qint64 silenceLimitMs = 5000;
constexpr char stampProperty[] = "heartbeat";
constexpr char connectionProperty[] = "connection";

quint64 connectionOf(const QLocalSocket *socket)
{
    return socket->property(connectionProperty).toULongLong();
}

// Milliseconds on the monotonic clock: a clock that is set must not make a client that is still
// talking look silent.
qint64 now()
{
    return QDeadlineTimer::current().deadline();
}

void stamp(QLocalSocket *socket)
{
    socket->setProperty(stampProperty, now());
}

bool isLost(const QLocalSocket *socket)
{
    return socket->state() == QLocalSocket::UnconnectedState
        || now() - socket->property(stampProperty).toLongLong() >= silenceLimitMs;
}

} // namespace

MsgHandlerServer::MsgHandlerServer(const QString &socketName, int timeoutMsec)
    : MsgHandler(socketName, timeoutMsec)
{
}

void MsgHandlerServer::start()
{
    m_localServer = new QLocalServer(this);
    m_firstConnectTimer = createTimer(m_timeoutMsec);
    m_firstConnectTimer->setSingleShot(true);
    m_heartBeatTimer = createTimer(heartBeatCheckMs);
    m_checkWidgetTimer = createTimer(checkWidgetIntervalMs);
    connect(m_localServer, &QLocalServer::newConnection, this, &MsgHandlerServer::onNewConnection);
    connect(m_firstConnectTimer, &QTimer::timeout, this,
            &MsgHandlerServer::onCheckFirstClientConnect);
    connect(m_heartBeatTimer, &QTimer::timeout, this, &MsgHandlerServer::onHeartBeatTimeout);
    connect(m_checkWidgetTimer, &QTimer::timeout, this, &MsgHandlerServer::checkModalWidgetExist);

    const bool listening = m_localServer->listen(socketPath());
    writeModalLog(
        QString("MsgHandlerServer::start listen %1:%2 timeoutMsec:%3")
            .arg(m_socketName, QString::number(listening), QString::number(m_timeoutMsec)));
    if (!listening)
        return giveUp();
    // The other two timers wait for the first client, because a heartbeat check with no sockets
    // would end the server at once.
    m_firstConnectTimer->start();
}

void MsgHandlerServer::finish()
{
    writeModalLog("MsgHandlerServer::finish");
    m_localServer->close();
    // The sockets are cut off from this handler first, so that closing them cannot call back into
    // it. Unlike abort(), disconnectFromServer() still lets data already written go out.
    for (QLocalSocket *socket : std::exchange(m_sockets, {})) {
        socket->disconnect(this);
        socket->disconnectFromServer();
    }
    m_readers.clear();
    m_shares.clear();
    m_waiting.clear();
    m_sharedBytes = 0;
}

void MsgHandlerServer::giveUp()
{
    emit timeoutNeedExitServer();
    finishAndDelete();
}

void MsgHandlerServer::onCheckFirstClientConnect()
{
    writeModalLog(QString("MsgHandlerServer::onCheckFirstClientConnect firstConnected:%1")
                      .arg(m_bFirstConnected));
    if (!m_bFirstConnected)
        giveUp();
}

void MsgHandlerServer::onNewConnection()
{
    while (QLocalSocket *socket = m_localServer->nextPendingConnection()) {
        // Accepting counts as a sign of life, which gives the client the full silence limit for
        // its first line.
        stamp(socket);
        socket->setProperty(connectionProperty, ++m_lastConnection);
        // The rest stays in the kernel, and holds up its sender, until it is read.
        socket->setReadBufferSize(readAheadBytes);
        m_readers.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket] { onSockectReadyRead(socket); });
        m_sockets.append(socket);

        if (!std::exchange(m_bFirstConnected, true)) {
            m_firstConnectTimer->stop();
            m_heartBeatTimer->start();
            m_checkWidgetTimer->start();
        }
        emit clientConnected();
    }
}

void MsgHandlerServer::onSockectReadyRead(QLocalSocket *socket)
{
    // A dropped socket lives on until its deleteLater() runs, so resumeWaiting() may still pass
    // one that has no reader any more.
    const auto found = m_readers.find(socket);
    if (found == m_readers.end())
        return;
    ModalLineReader &reader = *found;
    while (socket->bytesAvailable() > 0 && socket->state() == QLocalSocket::ConnectedState) {
        const qint64 share = m_shares.value(socket);
        // The last term is the client's short line plus its own share plus the free room, less
        // what it holds. With 100 KiB held, 36 KiB of them are share. If the room is full, 64 + 36
        // + 0 - 100 leaves nothing to read; if nobody else has a share, the room less those 36 KiB
        // is left.
        const qint64 most = std::min(
            {socket->bytesAvailable(), readAheadBytes,
             shortLineBytes + share + unfinishedLimitBytes - m_sharedBytes - reader.heldBytes()});
        if (most <= 0) {
            // The bytes left in the socket need not cause another readyRead, so the client is
            // queued, once, for resumeWaiting().
            if (!m_waiting.contains(socket))
                m_waiting.append(socket);
            return;
        }
        const QStringList messages = reader.read(socket, most);
        holdShare(socket, std::max<qint64>(0, reader.heldBytes() - shortLineBytes));
        for (const QString &text : messages) {
            stamp(socket);
            if (isHeartBeat(text))
                sendToSocket(socket, heartBeatAnswer(text));
            else
                emit messageReadSig(connectionOf(socket), text);
        }
        if (reader.isOverlong()) {
            writeModalLog(
                QString("MsgHandlerServer ended connection %1: a line longer than %2 bytes")
                    .arg(connectionOf(socket))
                    .arg(modalLineLimitBytes));
            // The loop must end here, since dropClient() removes the entry that reader refers to.
            return dropClient(socket);
        }
    }
}

void MsgHandlerServer::holdShare(QLocalSocket *socket, qint64 bytes)
{
    // A share of 0 has no entry. The total moves by the difference: a share that falls from 36 to
    // 10 KiB frees 26 KiB. Waiting clients are resumed by a queued call, because the caller may be
    // in the middle of reading or dropping a socket.
    const qint64 before =
        bytes > 0 ? std::exchange(m_shares[socket], bytes) : m_shares.take(socket);
    m_sharedBytes += bytes - before;
    if (bytes < before && !m_waiting.isEmpty())
        QMetaObject::invokeMethod(this, &MsgHandlerServer::resumeWaiting, Qt::QueuedConnection);
}

void MsgHandlerServer::resumeWaiting()
{
    // The list is emptied before the loop, so a client that still finds no room can queue itself
    // again without changing the list being walked.
    for (const QPointer<QLocalSocket> &socket : std::exchange(m_waiting, {})) {
        if (socket)
            onSockectReadyRead(socket);
    }
}

void MsgHandlerServer::dropClient(QLocalSocket *socket)
{
    m_sockets.removeOne(socket);
    m_readers.remove(socket);
    holdShare(socket, 0);
    emit clientDisconnected(connectionOf(socket));
    // Cut off before abort(), so that the socket's last signals do not come back here. It is
    // deleted later because the call may come from its own readyRead.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void MsgHandlerServer::onHeartBeatTimeout()
{
    // Walks a copy, as dropClient() takes sockets out of m_sockets.
    for (QLocalSocket *socket : QVector(m_sockets)) {
        if (isLost(socket))
            dropClient(socket);
    }
    if (m_sockets.isEmpty()) {
        writeModalLog("Server:heartBeatTimeout");
        giveUp();
    }
}

void MsgHandlerServer::onSendMsgMap(const ModalMsgMap &map)
{
    sendToAll(encodeMsgMap(map));
}

void MsgHandlerServer::onServerWIdChange(WId id)
{
    m_serverWId = id;
}

void MsgHandlerServer::onMsgThreadNeedAutoExit()
{
    if (isExiting())
        return;
    writeModalLog("MsgHandlerServer::onMsgThreadNeedAutoExit");
    finishAndDelete();
}

void MsgHandlerServer::onNotifyClientToCloseAndExitMsgThread()
{
    if (isExiting())
        return;
    writeModalLog("MsgHandlerServer::onNotifyClientToCloseAndExitMsgThread");
    sendToAll(encodeMsgMap(makeMsgMap(WIN_CLOSED, m_serverWId)), closeMessageWaitMs);
    finishAndDelete();
}

void MsgHandlerServer::sendToAll(const QString &text, int waitMs)
{
    for (QLocalSocket *socket : qAsConst(m_sockets)) {
        // Writing to a client that has hung up would discard its last message, the result, unread.
        if (socket->state() == QLocalSocket::ConnectedState)
            socket->waitForReadyRead(0);
        sendToSocket(socket, text, waitMs);
    }
}
