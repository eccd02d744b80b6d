#include "pelo/presence.h"

#include "desktop/file_lock.h"
#include "pelo/profile.h"

#include <QCoreApplication>
#include <QTimer>

#include <cerrno>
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

bool isShortOfDescriptors(int error)
{
    return error == EMFILE || error == ENFILE;
}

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
        static bool saidShort = false;
        // A process that has run out of descriptors learns nothing of the hosts, and serves on
        // until it can look again. A runtime folder that has gone holds no host.
        const auto cannotLook = [&] {
            if (!std::exchange(saidShort, true))
                profile::log(QCoreApplication::applicationName(),
                             "cannot look for the profile's hosts, for want of descriptors; "
                             "looks again, and serves on meanwhile");
        };
        const auto hostsAreLeft = [&]() -> std::optional<bool> {
            const FileLock hosts(hostsPath);
            if (!hosts.isOpen() && isShortOfDescriptors(errno))
                return std::nullopt;
            return hosts.isHeldByAnother().value_or(false);
        };

        const std::optional<bool> left = hostsAreLeft();
        if (!left)
            return cannotLook();
        saidShort = false;
        if (*left)
            return;
        leaving = std::make_unique<FileLock>(leavingPath);
        if (!leaving->isOpen() && isShortOfDescriptors(errno)) {
            leaving.reset();
            return cannotLook();
        }
        leaving->lock(FileLock::Shared);
        if (hostsAreLeft().value_or(true))
            return leaving.reset();
        timer->stop();
        QCoreApplication::quit();
    });
    timer->start(checkIntervalMs);
}

} // namespace pelo
