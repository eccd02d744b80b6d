#include "share/windows/jobs/service_watch.h"

#include "zephclient/zeph_util.h"

namespace {

constexpr int checkIntervalMs = 1000;

} // namespace

ServiceWatch::ServiceWatch()
{
    m_timer.setInterval(checkIntervalMs);
    m_timer.callOnTimeout(this, [this] {
        if (KZephUtil::instance()->isZephProcessRunning())
            return;
        stop();
        emit serviceLost();
    });
}
