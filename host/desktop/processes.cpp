#include "desktop/processes.h"

#include <cerrno>
#include <csignal>

namespace desktop {

bool isRunning(qint64 processId)
{
    // Ids of 0 and below name groups of processes, and an id that is not a pid_t names none.
    if (processId <= 0 || processId != qint64(pid_t(processId)))
        return false;
    return ::kill(pid_t(processId), 0) == 0 || errno == EPERM;
}

} // namespace desktop
