#pragma once

#include <QList>

// A disk with no room left, for this process, for those it starts from now on, and for those named
// to it: no file grows past `largestFile` bytes. It is the file-size limit, which any user may
// set, and the signal that comes with it is ignored by every test program and what it starts. This
// process gets its old limit back when the object goes; the others keep theirs.
//
// By default a lock file still fits: locks are in the runtime folder, which is on another disk.
class FullDisk
{
public:
    static constexpr qint64 roomForALock = 128;

    explicit FullDisk(const QList<qint64> &otherProcesses = {}, qint64 largestFile = roomForALock);
    ~FullDisk();

private:
    Q_DISABLE_COPY_MOVE(FullDisk)

    quint64 m_oldLimit = 0;
};
