#pragma once

#include <desktop/socket_writer.h>
#include <zeph/wire.h>

#include <QHash>
#include <QLocalServer>
#include <QPointer>
#include <QSocketNotifier>

#include <memory>

class QLocalSocket;

namespace syncservice {

// The socket that the profile's processes connect to. A malformed frame ends that connection.
//
// What all connections hold together of frames that have not come whole is bounded: a frame larger
// than a small one is read only once its whole length has been set aside, and waits in its
// sender's socket while others' frames take the room.
class Server : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 unfinishedLimitBytes = 2 * qint64(nuv::zeph::maximumFrameSize);
    static constexpr qint64 smallFrameBytes = 64 * 1024;
    // What each connection's socket reads ahead of its frames.
    static constexpr qint64 readAheadBytes = 1024 * 1024;

    [[nodiscard]] bool listen();

    // Sent to every client once the event loop runs again, so after the reply being made.
    void push(const std::string &name, const std::string &payload);
    // To a client that is still connected and reads what it is sent. One that has left more than
    // a whole frame unread is frozen or gone, and is dropped rather than having everything kept
    // for it.
    void send(QLocalSocket *client, const QByteArray &frame);

signals:
    void requestReceived(QLocalSocket *client, const nuv::zeph::Message &request);

private:
    struct Client
    {
        nuv::zeph::FrameReader reader;
        // Set aside for the frame that is coming.
        qint64 reserved = 0;
        // Replies and pushes go out at once, without a turn of the event loop; what the socket
        // does not take waits for it to be writable.
        std::shared_ptr<desktop::SocketWriter> writer;
        std::shared_ptr<QSocketNotifier> writable;
    };

    void acceptClients();
    void readFrom(QLocalSocket *client);
    void writeKept(QLocalSocket *client);
    void drop(QLocalSocket *client);
    void release(Client &client);
    void resumeWaiting();

    QLocalServer m_listener;
    QHash<QLocalSocket *, Client> m_clients;
    // Those whose frame waits for room, in the order in which they asked.
    QList<QPointer<QLocalSocket>> m_waiting;
    qint64 m_reserved = 0;
};

} // namespace syncservice
