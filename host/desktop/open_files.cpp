/*
 * Lifts the soft limit to the hard one, which needs no privilege; 0 means the limit could not be
 * read.
 */
#include "desktop/open_files.h"

#include <sys/resource.h>

#include <climits>

namespace desktop {

int raiseOpenFileLimit()
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        // After a refusal, `limit` holds a value not in force.
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > INT_MAX ? INT_MAX
                                                                       : int(limit.rlim_cur);
}

} // namespace desktop
