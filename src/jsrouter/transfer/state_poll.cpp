#include "jsrouter/transfer/state_poll.h"

namespace JsEnvirionment {

StatePoll::StatePoll()
{
    m_timer.setInterval(std::chrono::seconds(1));
    m_timer.callOnTimeout(this, &StatePoll::ask);
}

void StatePoll::start()
{
    if (!m_timer.isActive())
        m_timer.start();
}

} // namespace JsEnvirionment
