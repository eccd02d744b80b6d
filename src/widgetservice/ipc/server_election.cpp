#include "widgetservice/ipc/server_election.h"

#include "core/log.h"
#include "core/stored_settings.h"

#include <pelo/profile.h>
#include <pelo/settings.h>

namespace {

constexpr int serialCount = 5;
constexpr int maxRotations = 5;
constexpr int givenUp = -1;

} // namespace

ServerElection::ServerElection(const QString &connectionName)
    : m_connectionName(connectionName)
{
}

bool ServerElection::tryLock()
{
    if (!m_lock) {
        m_lock = std::make_unique<desktop::FileLock>(
            pelo::profile::runtimePath("_#_SERVER_SYSTEM_SEMAPHORE_KEY_#_"));
    }
    m_locked = m_locked || m_lock->tryLock(desktop::FileLock::Exclusive);
    return m_locked;
}

void ServerElection::unlock()
{
    m_lock.reset();
    m_locked = false;
}

void ServerElection::updateSerialNum(bool next)
{
    if (m_serial == givenUp)
        return;

    pelo::KNUVCloudSettings settings;
    const QString key =
        QString("KNuvCloudIpcServer_%1/KNuvCloudIpcServerKeySerialNum_%1").arg(m_connectionName);
    settings.sync();
    const int stored = qMax(0, settings.value(key).toInt());

    if (!next || stored > m_serial) {
        m_serial = stored;
    } else if (m_rotations == maxRotations) {
        m_serial = givenUp;
    } else {
        ++m_rotations;
        m_serial = (stored + 1) % serialCount;
        settings.setValue(key, m_serial);
        KCloudModuleUtil::storeSettings(settings);
    }
}

QString ServerElection::getServerKey() const
{
    return m_serial == givenUp ? QString() : keyFor("_#_SERVER_KEY_%1_#_");
}

bool ServerElection::isServer() const
{
    return m_marker && m_markerPath == markerPath();
}

bool ServerElection::tryBecomeServer()
{
    if (isServer())
        return true;

    resign();
    auto marker = std::make_unique<desktop::FileLock>(markerPath());
    if (marker->tryLock(desktop::FileLock::Exclusive)) {
        m_marker = std::move(marker);
        m_markerPath = markerPath();
    }
    return isServer();
}

void ServerElection::close()
{
    resign();
    unlock();
}

QString ServerElection::keyFor(const QString &pattern) const
{
    return QString("_#_%1_#_").arg(m_connectionName) + pattern.arg(m_serial);
}

QString ServerElection::markerPath() const
{
    return pelo::profile::runtimePath(keyFor("_#_SERVER_SHARE_MEMORY_KEY_%1_#_"));
}
