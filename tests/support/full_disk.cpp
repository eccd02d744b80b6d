#include "support/full_disk.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

// Only the soft limit, which an unprivileged process may raise again.
void setSoftLimit(pid_t process, rlim_t bytes)
{
    rlimit limit = {};
    ASSERT_EQ(::prlimit(process, RLIMIT_FSIZE, nullptr, &limit), 0);
    limit.rlim_cur = bytes;
    ASSERT_EQ(::prlimit(process, RLIMIT_FSIZE, &limit, nullptr), 0);
}

} // namespace

FullDisk::FullDisk(const QList<qint64> &otherProcesses, FullDisk::Reach reach, qint64 largestFile)
    : m_isThisProcessLimited(reach == AlsoThisProcess)
{
    rlimit limit = {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    m_oldLimit = limit.rlim_cur;
    for (const qint64 process : otherProcesses)
        setSoftLimit(pid_t(process), rlim_t(largestFile));
    if (m_isThisProcessLimited)
        setSoftLimit(0, rlim_t(largestFile));
}

FullDisk::~FullDisk()
{
    if (m_isThisProcessLimited)
        setSoftLimit(0, rlim_t(m_oldLimit));
}
