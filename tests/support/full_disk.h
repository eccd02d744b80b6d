#pragma once

#include <QList>
#include <QPair>

// A disk with no room left, for the processes named to it, and unless told otherwise for this one
// and those it starts from now on: no file grows past `largestFile` bytes. It is the file-size
// limit, which any user may set, and the signal that comes with it is ignored by every test program
// and what it starts. The processes named get their old limits back when the object goes; those
// started meanwhile keep theirs.
//
// By default a lock file still fits: locks are in the runtime folder, which is on another disk. So
// is the shared memory of the browser engine, which the limit would stop: a process that shows web
// pages cannot be given it.
class FullDisk
{
public:
    static constexpr qint64 roomForALock = 128;
    enum Reach { AlsoThisProcess, OnlyThoseNamed };

    explicit FullDisk(const QList<qint64> &otherProcesses = {}, Reach reach = AlsoThisProcess,
                      qint64 largestFile = roomForALock);
    ~FullDisk();

private:
    Q_DISABLE_COPY_MOVE(FullDisk)

    // By process id, 0 for this one.
    QList<QPair<qint64, quint64>> m_oldLimits;
};
