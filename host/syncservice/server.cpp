/*
 * Accepts local connections, cuts what they send into frames and emits each request, while replies
 * and pushes leave through a separate writer for each client. Reading goes frame by frame: a large
 * frame must first reserve room from a total shared by all clients, and a socket that finds none
 * is queued until release() frees some. Writing goes out at once, and the write notifier is
 * switched on only for what the socket did not take. A client's entry lives until its socket
 * object is destroyed, which also gives back its room.
 */
#include "syncservice/server.h"

#include <ozmlite/app/logger.h>
#include <pelo/profile.h>

#include <QLocalSocket>
#include <QtEndian>

namespace syncservice {

bool Server::listen()
{
    const QString path = pelo::profile::runtimePath(nuv::zeph::socketName);
    // A socket file left by a process that crashed would make listen() fail. The access option
    // takes effect only when set before listening.
    QLocalServer::removeServer(path);
    m_listener.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_listener, &QLocalServer::newConnection, this, &Server::acceptClients);
    return m_listener.listen(path);
}

void Server::push(const std::string &name, const std::string &payload)
{
    // The frame is built once and shared by all clients. Sockets that are not in m_clients yet are
    // passed over by send().
    const auto send = [this, frame = nuv::zeph::toFrame({}, name, payload)] {
        for (QLocalSocket *client : m_listener.findChildren<QLocalSocket *>())
            this->send(client, frame);
    };
    QMetaObject::invokeMethod(this, send, Qt::QueuedConnection);
}

void Server::send(QLocalSocket *client, const QByteArray &frame)
{
    const auto found = m_clients.find(client);
    if (found == m_clients.end() || client->state() != QLocalSocket::ConnectedState)
        return;
    desktop::SocketWriter &writer = *found->writer;
    // Checked before writing, so a client may hold up to the limit and still be given this frame
    // on top.
    if (const qint64 unread = writer.keptBytes(); unread > nuv::zeph::maximumFrameSize) {
        KxLoggerLite::writeInfo(
            "nuvsyncd",
            QString("dropped a client that left %1 bytes unread").arg(QString::number(unread)));
        drop(client);
        return;
    }
    // A client that has gone is found so by its socket's reading.
    if (writer.write(frame) && writer.keptBytes() > 0)
        found->writable->setEnabled(true);
}

// The writer's descriptor would keep the connection open after the socket's own has gone.
void Server::drop(QLocalSocket *client)
{
    if (const auto found = m_clients.find(client); found != m_clients.end()) {
        // The notifier watches the writer's descriptor, so it is turned off before that is closed.
        // The entry stays in m_clients until the socket is destroyed, and the state checks in
        // send() and readFrom() skip it until then.
        found->writable->setEnabled(false);
        found->writer->close();
    }
    client->abort();
}

void Server::writeKept(QLocalSocket *client)
{
    const auto found = m_clients.find(client);
    if (found == m_clients.end())
        return;
    // Turned off both when everything has gone and when writing failed; otherwise it stays on for
    // the remainder.
    if (!found->writer->flush() || found->writer->keptBytes() == 0)
        found->writable->setEnabled(false);
}

void Server::acceptClients()
{
    while (QLocalSocket *client = m_listener.nextPendingConnection()) {
        // The rest stays in the kernel, and holds up its sender, until it is read.
        client->setReadBufferSize(readAheadBytes);
        auto writer = std::make_shared<desktop::SocketWriter>(client->socketDescriptor());
        if (!writer->canWrite()) {
            KxLoggerLite::writeInfo("nuvsyncd", "refused a client: no descriptor to write to it");
            client->abort();
            client->deleteLater();
            continue;
        }
        auto writable =
            std::make_shared<QSocketNotifier>(writer->descriptor(), QSocketNotifier::Write);
        writable->setEnabled(false);
        connect(writable.get(), &QSocketNotifier::activated, this,
                [this, client] { writeKept(client); });
        m_clients.insert(client, {{}, 0, std::move(writer), std::move(writable)});
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        // The socket is already being destroyed here, so its pointer serves only as a key.
        // Releasing matters for a client that left in the middle of a large frame, whose room
        // would otherwise stay taken.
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
        // For a frame of 100 KB, the first round reads only its length, as that is above
        // smallFrameBytes. The next round reserves 102400 bytes and then reads at most what the
        // frame still lacks. Later rounds find client.reserved set and do not count it again.
        const qint64 held = client.reader.heldBytes();
        qint64 wanted = nuv::zeph::frameLengthSize - held;
        std::optional<quint32> size = client.reader.nextFrameSize();
        // A small frame whose length can be seen is read whole at once, its length with it.
        if (!size && held == 0) {
            char header[nuv::zeph::frameLengthSize];
            if (socket->peek(header, sizeof header) == qint64(sizeof header)
                && qFromBigEndian<quint32>(header) <= smallFrameBytes) {
                size = qFromBigEndian<quint32>(header);
            }
        }
        if (size) {
            if (*size > smallFrameBytes && client.reserved == 0) {
                if (m_reserved + *size > unfinishedLimitBytes) {
                    // The bytes stay in the socket, which may not signal them again, so the list
                    // is what brings the reading back. More data can lead here repeatedly, hence
                    // the check for an entry.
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
            // Released now, since the entry itself goes only when the socket is deleted later.
            release(client);
            drop(socket);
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
    // Zeroing the reservation makes a second call harmless. The waiting sockets are resumed from
    // the event loop, so that their reading does not run inside another client's.
    m_reserved -= std::exchange(client.reserved, 0);
    QMetaObject::invokeMethod(this, &Server::resumeWaiting, Qt::QueuedConnection);
}

void Server::resumeWaiting()
{
    // The list is emptied first because readFrom() appends again each socket that still finds no
    // room.
    for (const QPointer<QLocalSocket> &socket : std::exchange(m_waiting, {})) {
        if (socket)
            readFrom(socket);
    }
}

} // namespace syncservice
