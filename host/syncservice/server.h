#pragma once

#include <zeph/wire.h>

#include <QLocalServer>

class QLocalSocket;

namespace syncservice {

// The socket that the profile's processes connect to. A malformed frame ends that connection.
class Server : public QObject
{
    Q_OBJECT

public:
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
    void acceptClients();

    QLocalServer m_listener;
};

} // namespace syncservice
