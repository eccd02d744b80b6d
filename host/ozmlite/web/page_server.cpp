#include "ozmlite/web/page_server.h"

#include <desktop/detached_process.h>
#include <desktop/file_lock.h>
#include <pages/rendezvous.h>
#include <pelo/dirs.h>
#include <pelo/presence.h>
#include <pelo/profile.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace ozmlite::pageServer {
namespace {

constexpr int startLimitMs = 20000;
constexpr int startPollMs = 2;

bool isRunning()
{
    return desktop::FileLock::isHeld(pelo::profile::runtimePath(pages::runningLockName));
}

bool start()
{
    // On the null device, the server holds open no pipe of whoever reads our output.
    return desktop::startDetached(pelo::dirs::program("nuvpages"), {});
}

} // namespace

bool ensureRunning()
{
    pelo::joinProfile();
    if (!isRunning() && !start())
        return false;
    const QDeadlineTimer deadline(startLimitMs);
    while (!isRunning()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(startPollMs);
    }
    return true;
}

Access access()
{
    QFile token(pelo::profile::runtimePath(pages::tokenFileName));
    if (!token.open(QIODevice::ReadOnly))
        return {};
    const int port = pelo::profile::value(pages::portSetting).toInt();
    return {QString("http://127.0.0.1:%1").arg(port), token.readAll()};
}

} // namespace ozmlite::pageServer
