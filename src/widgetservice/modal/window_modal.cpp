/*
 * Keeps one server and one client communicator for each window, in two maps with the window's
 * address as key. startServer makes up the socket name, by which startClient joins from the other
 * process. Both take the old communicator out of its map before they cancel it, so the place is
 * free for the new one.
 */
#include "widgetservice/modal/window_modal.h"

#include "widgetservice/modal/window_communicator_client.h"
#include "widgetservice/modal/window_communicator_server.h"

#include <QUuid>

KWindowModal *KWindowModal::instance()
{
    static KWindowModal modal;
    return &modal;
}

bool KWindowModal::startServer(QWidget *parent, QString &socketName, QObject *receiver,
                               const QString &resultSlot, int timeoutMsec,
                               bool activateAfterPosChanging, bool windowModal)
{
    if (!parent)
        return false;

    QWidget *window = parent->window();
    if (const QPointer<KWindowCommunicatorServer> previous = m_servers.take(window))
        previous->cancelServerFromOutside({});

    // The UUID gives each server of one window a name of its own, so a client that holds an
    // earlier name cannot reach a later server.
    socketName = QString("%1~%2").arg(quint32(window->winId())).arg(QUuid::createUuid().toString());
    auto *server = new KWindowCommunicatorServer;
    m_servers.insert(window, server);
    // The map's pointer is null once its server is destroyed, so a non-null one here belongs to a
    // successor. `window` serves only as a key and is not dereferenced, as it may be gone too.
    connect(
        server, &QObject::destroyed, this,
        [this, window] {
            // Not when another server has taken this one's place.
            if (!m_servers.value(window))
                emit serverEnded(window);
        },
        Qt::QueuedConnection);
    server->setActivateAfterPosChanging(activateAfterPosChanging);
    server->startServer(parent, socketName, timeoutMsec, receiver, resultSlot, windowModal);
    return true;
}

bool KWindowModal::startClient(QWidget *window, const QString &socketName,
                               std::function<QString()> resultProvider, int timeoutMsec,
                               bool activate)
{
    // The name comes from another process; with a slash it would be a path to any socket.
    if (!window || socketName.isEmpty() || socketName.contains('/'))
        return false;

    if (const QPointer<KWindowCommunicatorClient> previous = m_clients.take(window))
        previous->cancelClientFromOutside();

    auto *client = new KWindowCommunicatorClient;
    m_clients.insert(window, client);
    client->setActivate(activate);
    client->startClient(window, socketName, timeoutMsec, std::move(resultProvider));
    return true;
}
