#pragma once

#include "ozmlite/app/reply_route.h"

#include <desktop/socket_writer.h>
#include <zeph/wire.h>

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QMutex>
#include <QSocketNotifier>
#include <QTimer>

#include <deque>
#include <map>
#include <memory>
#include <optional>

// The one socket to the sync service, and the one table of the requests that await their reply.
// It lives in the application's thread, which connects, reconnects, reads, and fails the requests
// that the service leaves unanswered. Any thread may send: its frame goes out from that thread, in
// the order asked, and its reply comes back to its receiver's thread.
class SyncConnection : public QObject
{
    Q_OBJECT

public:
    explicit SyncConnection(QObject *parent);
    ~SyncConnection() override;

    // The application's thread only.
    bool ensureConnected();

    // A route is used exactly once, after this call has returned: from a turn of the event loop of
    // the application's thread, never inside the socket's signal, so that it is to be an automatic
    // connection, which reaches a receiver in another thread by a hop of that thread's queue.
    void send(const std::string &id, const QByteArray &frame, std::shared_ptr<ReplyRoute> route);

signals:
    void pushReceived(const nuv::zeph::Message &push);

private:
    struct PendingRequest
    {
        std::shared_ptr<ReplyRoute> route;
        QDeadlineTimer deadline;
        // The order of writing, which is each thread's order of asking.
        quint64 order = 0;
    };

    void sendHere(const std::string &id, const QByteArray &frame, std::shared_ptr<ReplyRoute> route,
                  bool wasPosted);
    bool writeLocked(const std::string &id, const QByteArray &frame,
                     std::shared_ptr<ReplyRoute> &route);
    void followOtherThreadsWrite();
    void writeKept();
    void armWritableLocked();
    void dropConnection();
    void readMessages();
    void handleDisconnection();
    void failOverdueRequests();
    void answerLater(std::shared_ptr<ReplyRoute> route, bool ok, const QByteArray &payload = {});
    void failInOrder(std::vector<PendingRequest> requests);
    void deliverSoon();
    void deliver();

    // A reply to hand to its route, or a push.
    struct Delivery
    {
        std::shared_ptr<ReplyRoute> route;
        bool ok = false;
        QByteArray payload;
        std::optional<nuv::zeph::Message> push;
    };

    QLocalSocket m_socket{this};
    QTimer m_reconnectTimer{this};
    QTimer m_deadlineTimer{this};
    nuv::zeph::FrameReader m_reader;
    // Replies and pushes in the order read, which the application's thread alone touches.
    std::deque<Delivery> m_deliveries;
    QTimer m_deliveryTimer{this};

    // What every sending thread shares. A frame is written whole, and requests keep their order,
    // because every write goes through m_writer under the lock.
    QMutex m_mutex;
    desktop::SocketWriter m_writer;
    std::unique_ptr<QSocketNotifier> m_writable;
    // On the writer's descriptor, and so on the socket itself: it is registered after the socket's
    // own, and so it turns, in the same turn of the event loop, after the socket has been read.
    std::unique_ptr<QSocketNotifier> m_readable;
    std::map<std::string, PendingRequest> m_pending;
    int m_replyDeadlineMs = 0;
    quint64 m_written = 0;
    // Frames that another thread handed to the application's thread, which has yet to write them.
    // While there are any, the other threads hand theirs on too, behind them.
    int m_postedFrames = 0;
    // Set as a request joins an empty table, and cleared as the application's thread stops its
    // timer, so that a request from another thread asks that thread to start it once.
    bool m_isDeadlineTimerWanted = false;
    bool m_isWritableArmed = false;
};
