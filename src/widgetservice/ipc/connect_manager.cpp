#include "widgetservice/ipc/connect_manager.h"

#include <pelo/settings.h>

#include <QCoreApplication>

#include <mutex>

namespace {

constexpr int watchdogMs = 2000;
constexpr int defaultMaxConnectTimes = 10;

int connectDelayMs(int reconnectCount)
{
    if (reconnectCount < 1)
        return 0;
    if (reconnectCount <= 5)
        return 200;
    return reconnectCount <= 10 ? 500 : 1000;
}

} // namespace

KNuvCloudIpcConnectManager::KNuvCloudIpcConnectManager(QObject *parent,
                                                       const QString &connectionName)
    : QObject(parent)
    , m_election(connectionName)
{
    m_watchdog.setSingleShot(true);
    m_watchdog.setInterval(watchdogMs);
    connect(&m_watchdog, &QTimer::timeout, this,
            &KNuvCloudIpcConnectManager::onClientConnectTimeout);
    if (qApp)
        connect(qApp, &QCoreApplication::aboutToQuit, this, &KNuvCloudIpcConnectManager::shutDown);
}

KNuvCloudIpcConnectManager::~KNuvCloudIpcConnectManager()
{
    if (m_server)
        m_server->stopListening();
}

void KNuvCloudIpcConnectManager::setClient(KNuvCloudIpcClientBase *client)
{
    m_client = client;
    connect(client, &KNuvCloudIpcClientBase::sigConnected, this,
            &KNuvCloudIpcConnectManager::onClientConnected, Qt::UniqueConnection);
    connect(client, &KNuvCloudIpcClientBase::sigDisconnected, this,
            &KNuvCloudIpcConnectManager::onClientDisconnected, Qt::UniqueConnection);
}

bool KNuvCloudIpcConnectManager::startConnect(bool next)
{
    elect(next);
    if (!m_client || m_currentKey.isEmpty())
        return false;

    m_client->connectToServer(connectDelayMs(m_reconnectCount), m_currentKey);
    m_watchdog.start();
    return true;
}

int KNuvCloudIpcConnectManager::maxConnectTimes()
{
    static const int stored =
        pelo::KNUVCloudSettings().value("KNuvCloudIpcConnectMgr/maxConnectTimes").toInt();
    return stored < 1 ? defaultMaxConnectTimes : stored;
}

void KNuvCloudIpcConnectManager::onClientConnected()
{
    m_reconnectCount = 0;
    m_watchdog.stop();
}

void KNuvCloudIpcConnectManager::onClientDisconnected()
{
    if (m_client->isAppAboutToQuit())
        return;

    const bool giveUpKey = m_reconnectCount >= maxConnectTimes();
    m_reconnectCount = giveUpKey ? 0 : m_reconnectCount + 1;
    startConnect(giveUpKey);
}

// A connect that fails raises no disconnect, so only this notices it.
void KNuvCloudIpcConnectManager::onClientConnectTimeout()
{
    if (!m_client || m_client->isConnected())
        return;

    const QString triedKey = m_currentKey;
    elect(false);
    if (m_currentKey.isEmpty())
        return;

    if (m_currentKey == triedKey)
        m_client->retryConnectToServer();
    else
        m_client->connectToServer(0, m_currentKey);
    m_watchdog.start();
}

// The winner listens before it releases the lock, so that every loser finds a socket.
void KNuvCloudIpcConnectManager::elect(bool next)
{
    const std::lock_guard<ServerElection> lock(m_election);
    m_election.updateSerialNum(next);
    m_currentKey = m_election.getServerKey();
    if (!m_server || m_currentKey.isEmpty())
        return;

    // The clients of an abandoned key must move too, or there would be two registries.
    if (m_server->isListening() && !m_election.isServer()) {
        m_server->stopListening();
        m_server->disconnectClients();
    }
    if (m_election.tryBecomeServer() && !m_server->startListening(m_currentKey))
        m_election.resign();
}

// The clients go last: they elect a successor the moment they are disconnected, and by then this
// process must have removed its socket file, its segment and its semaphore.
void KNuvCloudIpcConnectManager::shutDown()
{
    m_watchdog.stop();
    if (m_client)
        m_client->disconnect(this);
    if (m_server)
        m_server->stopListening();
    m_election.close();
    if (m_server)
        m_server->disconnectClients();
}
