/*
 * Keeps one local socket to a server key and hands what arrives on it to deliverMessages().
 * connectToServer() starts a timer, the end of the timer makes the attempt, and the socket's
 * signals drive the rest. A disconnect discards the socket, so the next call builds a fresh one.
 * Once the application is about to quit, no further attempt starts.
 */
#include "widgetservice/ipc/client_base.h"

#include "core/log.h"
#include "widgetservice/ipc/msg_helper.h"

#include <QCoreApplication>

KNuvCloudIpcClientBase::KNuvCloudIpcClientBase(KNuvCloudMsgHelper *msgHelper)
    : KNuvCloudIpcObjectBase(msgHelper)
{
    m_delayTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &KNuvCloudIpcClientBase::onDelayConnectTimeout);
    if (qApp)
        connect(qApp, &QCoreApplication::aboutToQuit, this,
                &KNuvCloudIpcClientBase::onAppAboutToQuit);
}

KNuvCloudIpcClientBase::~KNuvCloudIpcClientBase()
{
    // The socket is a child object and outlives this destructor's body, so its signals are cut off
    // before the members that the slots use are gone.
    if (m_socket)
        m_socket->disconnect(this);
}

void KNuvCloudIpcClientBase::connectToServer(int delayMs, const QString &serverKey)
{
    LOG_CLASS();
    if (m_aboutToQuit)
        return;

    if (!m_socket) {
        m_socket = new QLocalSocket(this);
        connect(m_socket, &QLocalSocket::connected, this, &KNuvCloudIpcClientBase::onConnected);
        connect(m_socket, &QLocalSocket::readyRead, this, &KNuvCloudIpcClientBase::onReadyRead);
        connect(m_socket, &QLocalSocket::disconnected, this,
                &KNuvCloudIpcClientBase::onDisconnected);
        connect(m_socket, &QLocalSocket::errorOccurred, this, &KNuvCloudIpcClientBase::onError);
    }
    m_serverKey = serverKey;
    // Repeated calls cannot push the attempt off: 150 ms into a 200 ms delay, a call with 1000 ms
    // still leads to an attempt 50 ms later.
    if (!m_delayTimer.isActive())
        m_delayTimer.start(delayMs);
}

void KNuvCloudIpcClientBase::retryConnectToServer()
{
    LOG_CLASS();
    connectToServer(0, m_serverKey);
}

qint64 KNuvCloudIpcClientBase::socketId() const
{
    return msgHelper()->getSocketId(m_socket);
}

void KNuvCloudIpcClientBase::onDelayConnectTimeout()
{
    LOG_CLASS();
    if (!m_socket)
        LOG_CLASS("localSocket is null");
    else if (m_serverKey.isEmpty())
        LOG_CLASS("serverKey is empty");
    else if (m_socket->state() == QLocalSocket::ConnectedState)
        LOG_CLASS("socket is connected state");
    else
        m_socket->connectToServer(socketPath(m_serverKey), QIODevice::ReadWrite);
}

void KNuvCloudIpcClientBase::onConnected()
{
    LOG_CLASS();
    msgHelper()->registerSocket(m_socket);
    m_connected = true;
    emit sigConnected();
}

void KNuvCloudIpcClientBase::onDisconnected()
{
    LOG_CLASS();
    // The socket goes before the signal, so that a slot which reconnects at once sees
    // isConnected() as false and gets a new socket.
    discardSocket();
    emit sigDisconnected();
}

void KNuvCloudIpcClientBase::onAppAboutToQuit()
{
    m_aboutToQuit = true;
    m_delayTimer.stop();
    if (m_connected)
        onDisconnected();
    else
        discardSocket();
}

void KNuvCloudIpcClientBase::onReadyRead()
{
    static const QString function = KNUV_FUNCTION;
    deliverMessages(m_socket, function);
}

void KNuvCloudIpcClientBase::onError(QLocalSocket::LocalSocketError error)
{
    debugLog(KNUV_FUNCTION, QString("error : %1").arg(error));
}

void KNuvCloudIpcClientBase::discardSocket()
{
    m_connected = false;
    // The member is emptied and the signals are cut before abort(), which could otherwise emit
    // disconnected and lead back here. Deletion is deferred because this may run inside a signal
    // of the same socket.
    if (QLocalSocket *socket = std::exchange(m_socket, nullptr)) {
        msgHelper()->unRegisterSocket(socket);
        socket->disconnect(this);
        // At the end of the process, what was written last still goes out.
        socket->flush();
        socket->abort();
        socket->deleteLater();
    }
}
