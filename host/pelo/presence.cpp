#include "pelo/presence.h"

#include "desktop/file_lock.h"
#include "pelo/profile.h"

#include <QCoreApplication>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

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

    // Opened once and held, since a process that has run out of descriptors could open neither
    // when it looks; and a lock that it cannot ask about says nothing of the hosts.
    auto hosts = std::make_shared<std::unique_ptr<FileLock>>();
    auto leaving = std::make_shared<std::unique_ptr<FileLock>>();
    auto saidShort = std::make_shared<bool>(false);
    const auto open = [](std::unique_ptr<FileLock> &lock, const QString &path) {
        if (!lock || !lock->isOpen())
            lock = std::make_unique<FileLock>(path);
        return lock->isOpen();
    };
    const auto hostsAreLeft = [=]() -> std::optional<bool> {
        if (!open(*hosts, hostsPath))
            return std::nullopt;
        return (*hosts)->isHeldByAnother();
    };

    auto *timer = new QTimer(QCoreApplication::instance());
    timer->callOnTimeout(timer, [=] {
        const std::optional<bool> left = hostsAreLeft();
        if (!left || (!*left && !open(*leaving, leavingPath))) {
            if (!std::exchange(*saidShort, true))
                profile::log(QCoreApplication::applicationName(),
                             QString("cannot look for the profile's hosts (%1); looks again, and "
                                     "serves on meanwhile")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno))));
            return;
        }
        *saidShort = false;
        if (*left)
            return;
        (*leaving)->lock(FileLock::Shared);
        if (hostsAreLeft().value_or(true))
            return (*leaving)->unlock();
        timer->stop();
        QCoreApplication::quit();
    });
    timer->start(checkIntervalMs);
}

} // namespace pelo
