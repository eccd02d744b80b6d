#pragma once

#include "ozmlite/app/reply_route.h"

#include <zeph/wire.h>

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QTimer>

#include <map>

// The socket to the sync service, and the requests that await their reply. It reconnects by itself.
// For the application's thread only.
class SyncConnection : public QObject
{
    Q_OBJECT

public:
    explicit SyncConnection(QObject *parent);
    ~SyncConnection() override;

    bool ensureConnected();

    // A route is used exactly once. It is to be a queued connection, which answers after this call
    // has returned.
    void send(const std::string &id, const QByteArray &frame, std::shared_ptr<ReplyRoute> route);

signals:
    void pushReceived(const nuv::zeph::Message &push);

private:
    struct PendingRequest
    {
        std::shared_ptr<ReplyRoute> route;
        QDeadlineTimer deadline;
    };

    bool write(const QByteArray &frame);
    void readMessages();
    void handleDisconnection();
    void failOverdueRequests();
    void answerLater(std::shared_ptr<ReplyRoute> route, bool ok, const QByteArray &payload = {});

    QLocalSocket m_socket{this};
    QTimer m_reconnectTimer{this};
    QTimer m_deadlineTimer{this};
    nuv::zeph::FrameReader m_reader;
    std::map<std::string, PendingRequest> m_pending;
    int m_replyDeadlineMs = 0;
};
