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
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this,
                [this, client, reader = nuv::zeph::FrameReader()]() mutable {
                    for (const nuv::zeph::Message &request : reader.feed(client->readAll()))
                        emit requestReceived(client, request);
                    if (reader.isBroken())
                        client->abort();
                });
    }
}

} // namespace syncservice
