#include "ozmlite/app/sync_connection.h"

#include "ozmlite/app/logger.h"

#include <pelo/profile.h>

namespace {

constexpr int reconnectIntervalMs = 200;
constexpr int deadlineCheckIntervalMs = 100;
constexpr int finalWriteLimitMs = 1000;

} // namespace

SyncConnection::SyncConnection(QObject *parent)
    : QObject(parent)
{
    nuv::zeph::setRefusalLog([](const std::string &line) {
        KxLoggerLite::writeInfo("zeph", QString::fromStdString(line));
    });
    connect(&m_socket, &QLocalSocket::readyRead, this, &SyncConnection::readMessages);
    connect(&m_socket, &QLocalSocket::disconnected, this, &SyncConnection::handleDisconnection);

    m_deadlineTimer.setInterval(deadlineCheckIntervalMs);
    m_deadlineTimer.callOnTimeout(this, &SyncConnection::failOverdueRequests);
    m_reconnectTimer.setInterval(reconnectIntervalMs);
    m_reconnectTimer.callOnTimeout(this, &SyncConnection::ensureConnected);
    QMetaObject::invokeMethod(this, &SyncConnection::ensureConnected, Qt::QueuedConnection);
}

SyncConnection::~SyncConnection()
{
    m_socket.disconnect(this);
    if (m_socket.bytesToWrite() > 0)
        m_socket.waitForBytesWritten(finalWriteLimitMs);
}

bool SyncConnection::ensureConnected()
{
    if (m_socket.state() == QLocalSocket::ConnectedState)
        return true;

    // A local socket connects at once or not at all.
    m_socket.abort();
    m_socket.connectToServer(pelo::profile::runtimePath(nuv::zeph::socketName));
    if (m_socket.state() != QLocalSocket::ConnectedState) {
        m_reconnectTimer.start();
        return false;
    }
    m_reconnectTimer.stop();
    m_reader = {};
    m_replyDeadlineMs = pelo::profile::value("syncService/replyDeadlineMs").toInt();
    return true;
}

void SyncConnection::send(const std::string &id, const QByteArray &frame,
                          std::shared_ptr<ReplyRoute> route)
{
    // The first write may be what reveals that the service has been replaced by a new one.
    const bool sent = write(frame) || write(frame);
    if (!route)
        return;
    if (!sent)
        return answerLater(std::move(route), false);
    m_pending[id] = {std::move(route), QDeadlineTimer(m_replyDeadlineMs)};
    if (!m_deadlineTimer.isActive())
        m_deadlineTimer.start();
}

bool SyncConnection::write(const QByteArray &frame)
{
    if (!ensureConnected())
        return false;
    m_socket.write(frame);
    m_socket.flush();
    return m_socket.state() == QLocalSocket::ConnectedState;
}

void SyncConnection::readMessages()
{
    for (nuv::zeph::Message &message : m_reader.feed(m_socket.readAll())) {
        if (message.id.empty()) {
            const auto announce = [this, push = std::move(message)] { emit pushReceived(push); };
            QMetaObject::invokeMethod(this, announce, Qt::QueuedConnection);
        } else if (auto request = m_pending.extract(message.id)) {
            answerLater(std::move(request.mapped().route), !message.failed,
                        QByteArray::fromStdString(message.payload));
        }
    }
    if (m_reader.isBroken())
        m_socket.abort();
}

void SyncConnection::handleDisconnection()
{
    for (auto &[id, request] : std::exchange(m_pending, {}))
        answerLater(std::move(request.route), false);
    m_reconnectTimer.start();
}

void SyncConnection::failOverdueRequests()
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->second.deadline.hasExpired()) {
            answerLater(std::move(it->second.route), false);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    if (m_pending.empty())
        m_deadlineTimer.stop();
}

// Every route is a queued connection, so a reply arrives in its receiver's thread by one hop of the
// event queue, after the pushes that came before it. A slot that runs a dialog then does not do so
// inside the socket's signal, which would hold up all further reading.
void SyncConnection::answerLater(std::shared_ptr<ReplyRoute> route, bool ok,
                                 const QByteArray &payload)
{
    emit route->reply(ok, payload);
}
