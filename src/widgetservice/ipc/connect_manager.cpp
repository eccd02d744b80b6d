#include "widgetservice/ipc/connect_manager.h"

#include "core/log.h"

#include <pelo/settings.h>

#include <QCoreApplication>

namespace {

constexpr int watchdogMs = 2000;
constexpr int defaultMaxConnectTimes = 10;
// A process that holds the election's lock for longer is stuck, and is no longer waited for.
constexpr int lockLimitMs = 3000;
constexpr int lockRetryMs = 5;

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
    m_lockRetry.setSingleShot(true);
    m_lockRetry.setInterval(lockRetryMs);
    connect(&m_lockRetry, &QTimer::timeout, this, &KNuvCloudIpcConnectManager::electWhenLocked);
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

void KNuvCloudIpcConnectManager::startConnect(bool next)
{
    elect(next, connectDelayMs(m_reconnectCount));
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
    if (m_client && !m_client->isConnected())
        elect(false, 0);
}

// An election that waits for the lock takes on the part of those asked for meanwhile.
void KNuvCloudIpcConnectManager::elect(bool next, int connectDelayMs)
{
    m_electNext = m_electNext || next;
    m_electConnectDelayMs = connectDelayMs;
    if (m_lockRetry.isActive())
        return;
    m_lockDeadline = QDeadlineTimer(lockLimitMs);
    electWhenLocked();
}

// The lock is tried again from the event loop, so that the process keeps answering while another
// holds it.
void KNuvCloudIpcConnectManager::electWhenLocked()
{
    if (!m_election.tryLock()) {
        if (!m_lockDeadline.hasExpired())
            return m_lockRetry.start();
        LOG_CLASS("the election's lock is held elsewhere for too long; electing without it");
    }
    electUnderLock(std::exchange(m_electNext, false));
    m_election.unlock();

    if (!m_client || m_currentKey.isEmpty() || m_client->isConnected())
        return;
    m_client->connectToServer(m_electConnectDelayMs, m_currentKey);
    m_watchdog.start();
}

// The winner listens before it releases the lock, so that every loser finds a socket. Taking the
// marker is one step that only one process can win, so an election without the lock still elects
// one server; a loser may then try to connect before the winner listens.
void KNuvCloudIpcConnectManager::electUnderLock(bool next)
{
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
    m_lockRetry.stop();
    if (m_client)
        m_client->disconnect(this);
    if (m_server)
        m_server->stopListening();
    m_election.close();
    if (m_server)
        m_server->disconnectClients();
}
