#include "syncservice/server.h"

#include <ozmlite/app/logger.h>
#include <pelo/profile.h>

#include <QLocalSocket>

namespace syncservice {

bool Server::listen()
{
    const QString path = pelo::profile::runtimePath(nuv::zeph::socketName);
    QLocalServer::removeServer(path);
    m_listener.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_listener, &QLocalServer::newConnection, this, &Server::acceptClients);
    return m_listener.listen(path);
}

void Server::push(const std::string &name, const std::string &payload)
{
    const auto send = [this, frame = nuv::zeph::toFrame({}, name, payload)] {
        for (QLocalSocket *client : m_listener.findChildren<QLocalSocket *>())
            this->send(client, frame);
    };
    QMetaObject::invokeMethod(this, send, Qt::QueuedConnection);
}

void Server::send(QLocalSocket *client, const QByteArray &frame)
{
    if (client->state() != QLocalSocket::ConnectedState)
        return;
    if (const qint64 unread = client->bytesToWrite(); unread > nuv::zeph::maximumFrameSize) {
        KxLoggerLite::writeInfo(
            "nuvsyncd",
            QString("dropped a client that left %1 bytes unread").arg(QString::number(unread)));
        client->abort();
        return;
    }
    client->write(frame);
}

void Server::acceptClients()
{
    while (QLocalSocket *client = m_listener.nextPendingConnection()) {
        // The rest stays in the kernel, and holds up its sender, until it is read.
        client->setReadBufferSize(readAheadBytes);
        m_clients.insert(client, {});
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QObject::destroyed, this, [this, client] {
            if (const auto found = m_clients.find(client); found != m_clients.end()) {
                release(*found);
                m_clients.erase(found);
            }
        });
        connect(client, &QLocalSocket::readyRead, this, [this, client] { readFrom(client); });
    }
}

void Server::readFrom(QLocalSocket *socket)
{
    const auto found = m_clients.find(socket);
    if (found == m_clients.end() || socket->state() != QLocalSocket::ConnectedState)
        return;
    Client &client = *found;
    // Reads no further than the end of the frame that is coming, so that the reader holds only it.
    while (socket->bytesAvailable() > 0) {
        const qint64 held = client.reader.heldBytes();
        qint64 wanted = nuv::zeph::frameLengthSize - held;
        if (const std::optional<quint32> size = client.reader.nextFrameSize()) {
            if (*size > smallFrameBytes && client.reserved == 0) {
                if (m_reserved + *size > unfinishedLimitBytes) {
                    if (!m_waiting.contains(socket))
                        m_waiting.append(socket);
                    return;
                }
                client.reserved = *size;
                m_reserved += *size;
            }
            wanted = nuv::zeph::frameLengthSize + qint64(*size) - held;
        }
        const QByteArray bytes = socket->read(std::min(wanted, readAheadBytes));
        for (const nuv::zeph::Message &request : client.reader.feed(bytes))
            emit requestReceived(socket, request);
        if (client.reader.isBroken()) {
            release(client);
            socket->abort();
            return;
        }
        if (client.reader.heldBytes() == 0)
            release(client);
    }
}

void Server::release(Client &client)
{
    if (client.reserved == 0)
        return;
    m_reserved -= std::exchange(client.reserved, 0);
    QMetaObject::invokeMethod(this, &Server::resumeWaiting, Qt::QueuedConnection);
}

void Server::resumeWaiting()
{
    for (const QPointer<QLocalSocket> &socket : std::exchange(m_waiting, {})) {
        if (socket)
            readFrom(socket);
    }
}

} // namespace syncservice
