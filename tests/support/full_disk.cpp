/*
 * Lowers the file-size limit of the chosen processes and remembers each old soft limit, which the
 * destructor puts back.
 */
#include "support/full_disk.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/resource.h>

namespace {

// Only the soft limit, which an unprivileged process may raise again. Returns the old one.
rlim_t setSoftLimit(pid_t process, rlim_t bytes)
{
    rlimit limit = {};
    EXPECT_EQ(::prlimit(process, RLIMIT_FSIZE, nullptr, &limit), 0);
    const rlim_t old = limit.rlim_cur;
    // The hard limit is written back as it was read; lowering it too would keep an unprivileged
    // process from raising the soft one again.
    limit.rlim_cur = bytes;
    EXPECT_EQ(::prlimit(process, RLIMIT_FSIZE, &limit, nullptr), 0);
    return old;
}

} // namespace

FullDisk::FullDisk(const QList<qint64> &otherProcesses, Reach reach, qint64 largestFile)
{
    for (const qint64 process : otherProcesses)
        m_oldLimits.append({process, quint64(setSoftLimit(pid_t(process), rlim_t(largestFile)))});
    if (reach == AlsoThisProcess)
        m_oldLimits.append({0, quint64(setSoftLimit(0, rlim_t(largestFile)))});
}

FullDisk::~FullDisk()
{
    for (const auto &[process, oldLimit] : qAsConst(m_oldLimits)) {
        // Read afresh, so that only the soft limit changes and the hard one stays as it is now.
        rlimit limit = {};
        // A process may have ended meanwhile.
        if (::prlimit(pid_t(process), RLIMIT_FSIZE, nullptr, &limit) == 0) {
            limit.rlim_cur = rlim_t(oldLimit);
            EXPECT_EQ(::prlimit(pid_t(process), RLIMIT_FSIZE, &limit, nullptr), 0);
        }
    }
}
