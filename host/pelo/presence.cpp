#include "pelo/presence.h"

#include "desktop/file_lock.h"
#include "pelo/profile.h"

#include <QCoreApplication>
#include <QTimer>

namespace pelo {
namespace {

using desktop::FileLock;

constexpr int checkIntervalMs = 100;

// Hosts share the first lock. Background processes share the second from before their last look at
// the first until they end, so a new host is either seen by them or waits for them.
constexpr char hostsLockName[] = "hosts.lock";
constexpr char leavingLockName[] = "leaving.lock";

} // namespace

void joinProfile()
{
    static FileLock hosts(profile::runtimePath(hostsLockName));
    hosts.lock(FileLock::Shared);
    FileLock(profile::runtimePath(leavingLockName)).lock(FileLock::Exclusive);
}

void quitWithLastHost()
{
    const QString hostsPath = profile::runtimePath(hostsLockName);
    const QString leavingPath = profile::runtimePath(leavingLockName);

    auto *timer = new QTimer(QCoreApplication::instance());
    timer->callOnTimeout(timer, [=] {
        static std::unique_ptr<FileLock> leaving;
        if (FileLock::isHeld(hostsPath))
            return;
        leaving = std::make_unique<FileLock>(leavingPath);
        leaving->lock(FileLock::Shared);
        if (FileLock::isHeld(hostsPath))
            return leaving.reset();
        timer->stop();
        QCoreApplication::quit();
    });
    timer->start(checkIntervalMs);
}

} // namespace pelo
