#include "zephclient/service_start.h"

#include "core/log.h"
#include "zephclient/zeph_util.h"

#include <QDeadlineTimer>
#include <QTimer>

namespace {

// The launcher starts the service in a fraction of a second; a busy machine may take some seconds.
constexpr int startLimitMs = 20000;
constexpr int checkIntervalMs = 20;

} // namespace

void whenZephProcessRunning(QObject *context, std::function<void(bool running)> then)
{
    KZephUtil *util = KZephUtil::instance();
    if (util->isZephProcessRunning())
        return then(true);
    if (!util->startZephdeskService()) {
        LOG_PLAIN("the sync service does not run, and its launcher cannot be started");
        return then(false);
    }
    LOG_PLAIN("the sync service does not run; it was asked to start");

    auto *timer = new QTimer(context);
    timer->setInterval(checkIntervalMs);
    timer->callOnTimeout(
        timer, [timer, util, then = std::move(then), deadline = QDeadlineTimer(startLimitMs)] {
            const bool running = util->isZephProcessRunning();
            if (!running && !deadline.hasExpired())
                return;
            if (!running)
                LOG_PLAIN("the sync service has not started within %1 ms", startLimitMs);
            timer->deleteLater();
            timer->stop();
            then(running);
        });
    timer->start();
}
