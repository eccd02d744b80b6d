#include "syncservice/modal_link.h"

#include <pelo/profile.h>

#include <QRandomGenerator>

namespace syncservice {
namespace {

constexpr int connectLimitMs = 3000;
constexpr int connectIntervalMs = 20;
constexpr int heartbeatIntervalMs = 1000;

} // namespace

ModalLink::~ModalLink()
{
    m_socket.disconnect(this);
}

void ModalLink::open(const QString &name)
{
    m_path = name.contains('/') ? QString() : pelo::profile::runtimePath(name);
    m_connectDeadline.setRemainingTime(connectLimitMs);
    m_heartbeatTimer.callOnTimeout(this, &ModalLink::sendHeartbeat);
    connect(&m_socket, &QLocalSocket::readyRead, this, &ModalLink::readMessages);
    tryToConnect();
}

void ModalLink::announceWindow(quint32 windowId)
{
    m_windowId = windowId;
    send(ConnectionInit);
}

void ModalLink::reportActivated()
{
    send(WindowActivated);
}

void ModalLink::close(const QString &result)
{
    m_heartbeatTimer.stop();
    m_socket.disconnect(this);
    send(WindowClosed, {{"result", result}});
    m_socket.disconnectFromServer();
}

void ModalLink::tryToConnect()
{
    m_socket.abort();
    m_socket.connectToServer(m_path);
    if (m_socket.state() == QLocalSocket::ConnectedState) {
        connect(&m_socket, &QLocalSocket::disconnected, this, &ModalLink::lost);
        sendHeartbeat();
        m_heartbeatTimer.start(heartbeatIntervalMs);
        emit opened();
    } else if (m_connectDeadline.hasExpired()) {
        emit lost();
    } else {
        QTimer::singleShot(connectIntervalMs, this, &ModalLink::tryToConnect);
    }
}

void ModalLink::readMessages()
{
    while (m_socket.canReadLine()) {
        const QByteArrayList entries = QByteArray::fromBase64(m_socket.readLine()).split('&');
        if (entries.contains("msgType=" + QByteArray::number(WindowActivated)))
            emit activationRequested();
        else if (entries.contains("msgType=" + QByteArray::number(WindowClosed)))
            m_socket.abort();
    }
}

void ModalLink::sendHeartbeat()
{
    sendLine(QString("heartBeatMsg=%1\n").arg(m_heartbeatCount++));
}

void ModalLink::send(MessageType type, QMap<QString, QString> entries)
{
    entries["msgType"] = QString::number(type);
    entries["wid"] = QString::number(m_windowId);
    QString text;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        text += it.key() + '=' + *it + '&';
    sendLine(text + "msgId=" + QString::number(QRandomGenerator::global()->bounded(INT_MAX)));
}

void ModalLink::sendLine(const QString &text)
{
    if (m_socket.state() != QLocalSocket::ConnectedState)
        return;
    m_socket.write(text.toUtf8().toBase64() + '\n');
    m_socket.flush();
}

} // namespace syncservice
