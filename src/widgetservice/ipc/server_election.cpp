#include "widgetservice/ipc/server_election.h"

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

void ServerElection::lock()
{
    // Semaphore names are shared by the whole machine.
    if (!m_semaphore) {
        m_semaphore = std::make_unique<QSystemSemaphore>(
            "_#_SERVER_SYSTEM_SEMAPHORE_KEY_#_" + pelo::profile::key(), 1);
    }
    m_locked = m_semaphore->acquire();
}

void ServerElection::unlock()
{
    if (std::exchange(m_locked, false))
        m_semaphore->release();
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
    return m_segment && m_segment->nativeKey() == segmentPath();
}

bool ServerElection::tryBecomeServer()
{
    if (isServer())
        return true;

    // A QSharedMemory with a native key is good for only one create().
    resign();
    auto segment = std::make_unique<QSharedMemory>();
    segment->setNativeKey(segmentPath());

    // A segment outlives an owner that was killed, and goes with the last process to detach. So
    // attaching proves nothing but clears the way, and creating decides.
    if (segment->attach())
        segment->detach();
    if (segment->create(1))
        m_segment = std::move(segment);
    return isServer();
}

void ServerElection::close()
{
    resign();
    m_semaphore.reset();
}

QString ServerElection::keyFor(const QString &pattern) const
{
    return QString("_#_%1_#_").arg(m_connectionName) + pattern.arg(m_serial);
}

QString ServerElection::segmentPath() const
{
    return pelo::profile::runtimePath(keyFor("_#_SERVER_SHARE_MEMORY_KEY_%1_#_"));
}
