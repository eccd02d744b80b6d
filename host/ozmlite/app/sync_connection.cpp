#include "ozmlite/app/sync_connection.h"

#include "ozmlite/app/logger.h"

#include <pelo/profile.h>

#include <QThread>

#include <algorithm>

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
    m_deliveryTimer.setSingleShot(true);
    m_deliveryTimer.setInterval(0);
    m_deliveryTimer.callOnTimeout(this, &SyncConnection::deliver);
    QMetaObject::invokeMethod(this, &SyncConnection::ensureConnected, Qt::QueuedConnection);
}

SyncConnection::~SyncConnection()
{
    m_socket.disconnect(this);
    const QMutexLocker locker(&m_mutex);
    m_writable.reset();
    m_readable.reset();
    if (m_writer.keptBytes() > 0)
        m_writer.waitUntilSent(finalWriteLimitMs);
    m_writer.close();
}

bool SyncConnection::ensureConnected()
{
    {
        const QMutexLocker locker(&m_mutex);
        if (m_socket.state() == QLocalSocket::ConnectedState && m_writer.canWrite())
            return true;
    }
    if (m_socket.state() == QLocalSocket::ConnectedState)
        dropConnection();

    // A local socket connects at once or not at all.
    m_socket.abort();
    m_socket.connectToServer(pelo::profile::runtimePath(nuv::zeph::socketName));
    desktop::SocketWriter writer(
        m_socket.state() == QLocalSocket::ConnectedState ? m_socket.socketDescriptor() : -1);
    if (!writer.canWrite()) {
        m_socket.abort();
        m_reconnectTimer.start();
        return false;
    }
    m_reconnectTimer.stop();
    m_reader = {};
    const int replyDeadlineMs = pelo::profile::value("syncService/replyDeadlineMs").toInt();

    const QMutexLocker locker(&m_mutex);
    m_writer = std::move(writer);
    m_replyDeadlineMs = replyDeadlineMs;
    m_writable = std::make_unique<QSocketNotifier>(m_writer.descriptor(), QSocketNotifier::Write);
    m_writable->setEnabled(false);
    m_isWritableArmed = false;
    connect(m_writable.get(), &QSocketNotifier::activated, this, &SyncConnection::writeKept);
    m_readable = std::make_unique<QSocketNotifier>(m_writer.descriptor(), QSocketNotifier::Read);
    connect(m_readable.get(), &QSocketNotifier::activated, this, &SyncConnection::deliver);
    return true;
}

void SyncConnection::send(const std::string &id, const QByteArray &frame,
                          std::shared_ptr<ReplyRoute> route)
{
    if (QThread::currentThread() == thread())
        return sendHere(id, frame, std::move(route), false);

    {
        QMutexLocker locker(&m_mutex);
        // Behind frames handed on before, so that a thread's requests keep their order.
        if (m_postedFrames == 0) {
            const bool timerWasWanted = m_isDeadlineTimerWanted;
            const bool wasArmed = m_isWritableArmed;
            if (writeLocked(id, frame, route)) {
                const bool needsFollowing = (!timerWasWanted && m_isDeadlineTimerWanted)
                    || (!wasArmed && m_writer.keptBytes() > 0);
                locker.unlock();
                if (needsFollowing) {
                    QMetaObject::invokeMethod(this, &SyncConnection::followOtherThreadsWrite,
                                              Qt::QueuedConnection);
                }
                return;
            }
        }
        // Not connected, or the write revealed that the service has gone: the application's
        // thread finds out and connects anew.
        ++m_postedFrames;
    }
    const auto sendThere = [this, id, frame, route = std::move(route)]() mutable {
        sendHere(id, frame, std::move(route), true);
    };
    QMetaObject::invokeMethod(this, sendThere, Qt::QueuedConnection);
}

void SyncConnection::sendHere(const std::string &id, const QByteArray &frame,
                              std::shared_ptr<ReplyRoute> route, bool wasPosted)
{
    // The first write may be what reveals that the service has been replaced by a new one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!ensureConnected())
            continue;
        QMutexLocker locker(&m_mutex);
        if (writeLocked(id, frame, route)) {
            if (wasPosted)
                --m_postedFrames;
            armWritableLocked();
            if (m_isDeadlineTimerWanted && !m_deadlineTimer.isActive())
                m_deadlineTimer.start();
            return;
        }
        locker.unlock();
        dropConnection();
    }
    if (wasPosted) {
        const QMutexLocker locker(&m_mutex);
        --m_postedFrames;
    }
    if (route)
        answerLater(std::move(route), false);
}

// The reply cannot be read before the request is in the table, as reading takes the lock.
bool SyncConnection::writeLocked(const std::string &id, const QByteArray &frame,
                                 std::shared_ptr<ReplyRoute> &route)
{
    if (!m_writer.write(frame))
        return false;
    if (route) {
        m_pending[id] = {std::move(route), QDeadlineTimer(m_replyDeadlineMs), ++m_written};
        m_isDeadlineTimerWanted = true;
    }
    return true;
}

void SyncConnection::followOtherThreadsWrite()
{
    const QMutexLocker locker(&m_mutex);
    armWritableLocked();
    if (m_isDeadlineTimerWanted && !m_deadlineTimer.isActive())
        m_deadlineTimer.start();
}

void SyncConnection::armWritableLocked()
{
    const bool wanted = m_writer.keptBytes() > 0;
    if (m_writable && wanted != m_isWritableArmed) {
        m_writable->setEnabled(wanted);
        m_isWritableArmed = wanted;
    }
}

void SyncConnection::writeKept()
{
    QMutexLocker locker(&m_mutex);
    if (m_writer.flush())
        return armWritableLocked();
    locker.unlock();
    dropConnection();
}

void SyncConnection::dropConnection()
{
    m_socket.abort();
    handleDisconnection();
}

void SyncConnection::readMessages()
{
    for (nuv::zeph::Message &message : m_reader.feed(m_socket.readAll())) {
        if (message.id.empty()) {
            m_deliveries.push_back({nullptr, false, {}, std::move(message)});
            deliverSoon();
            continue;
        }
        std::shared_ptr<ReplyRoute> route;
        {
            const QMutexLocker locker(&m_mutex);
            if (auto request = m_pending.extract(message.id))
                route = std::move(request.mapped().route);
        }
        if (route) {
            answerLater(std::move(route), !message.failed,
                        QByteArray::fromStdString(message.payload));
        }
    }
    if (m_reader.isBroken())
        dropConnection();
}

void SyncConnection::handleDisconnection()
{
    std::vector<PendingRequest> pending;
    {
        const QMutexLocker locker(&m_mutex);
        // It may be the notifier's own signal that brought us here.
        for (QSocketNotifier *notifier : {m_writable.release(), m_readable.release()}) {
            if (notifier) {
                notifier->setEnabled(false);
                notifier->deleteLater();
            }
        }
        m_isWritableArmed = false;
        m_writer.close();
        for (auto &[id, request] : std::exchange(m_pending, {}))
            pending.push_back(std::move(request));
    }
    failInOrder(std::move(pending));
    m_reconnectTimer.start();
}

void SyncConnection::failOverdueRequests()
{
    std::vector<PendingRequest> overdue;
    {
        const QMutexLocker locker(&m_mutex);
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (it->second.deadline.hasExpired()) {
                overdue.push_back(std::move(it->second));
                it = m_pending.erase(it);
            } else {
                ++it;
            }
        }
        if (m_pending.empty()) {
            m_deadlineTimer.stop();
            m_isDeadlineTimerWanted = false;
        }
    }
    failInOrder(std::move(overdue));
}

void SyncConnection::failInOrder(std::vector<PendingRequest> requests)
{
    std::sort(requests.begin(), requests.end(),
              [](const PendingRequest &a, const PendingRequest &b) { return a.order < b.order; });
    for (PendingRequest &request : requests)
        answerLater(std::move(request.route), false);
}

// A reply waits behind the pushes that came before it, and goes out from a turn of the event loop:
// in the same turn as the socket's reading where the descriptor's own notifier follows it, or else
// in the next. A slot that runs a dialog then does not do so inside the socket's signal, which
// would hold up all further reading, nor inside the call that asked. A receiver in another thread
// gets its reply by one hop of that thread's event queue.
void SyncConnection::answerLater(std::shared_ptr<ReplyRoute> route, bool ok,
                                 const QByteArray &payload)
{
    m_deliveries.push_back({std::move(route), ok, payload, std::nullopt});
    deliverSoon();
}

void SyncConnection::deliverSoon()
{
    if (!m_deliveryTimer.isActive())
        m_deliveryTimer.start();
}

void SyncConnection::deliver()
{
    // Each is taken off before it goes out, so that a slot that turns the event loop, in which this
    // runs again, lets the later ones out in their order.
    while (!m_deliveries.empty()) {
        Delivery delivery = std::move(m_deliveries.front());
        m_deliveries.pop_front();
        if (delivery.push)
            emit pushReceived(*delivery.push);
        else
            emit delivery.route->reply(delivery.ok, delivery.payload);
    }
    m_deliveryTimer.stop();
}
