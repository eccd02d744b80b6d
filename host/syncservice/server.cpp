#include "syncservice/server.h"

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
        for (QLocalSocket *client : m_listener.findChildren<QLocalSocket *>()) {
            if (client->state() == QLocalSocket::ConnectedState)
                client->write(frame);
        }
    };
    QMetaObject::invokeMethod(this, send, Qt::QueuedConnection);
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
