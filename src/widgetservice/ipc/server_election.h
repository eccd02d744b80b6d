#pragma once

#include <QSharedMemory>
#include <QSystemSemaphore>

#include <memory>

// Decides, without a coordinator, which process of a profile serves a connection name: the one
// that holds a shared-memory segment. Segment and server key carry a serial, which the processes
// share through the user's settings and advance to get away from a key that does not work.
class ServerElection
{
public:
    explicit ServerElection(const QString &connectionName);

    // The election's lock across processes, for std::lock_guard. Everything but close() needs it.
    void lock();
    void unlock();

    // Adopts the stored serial, or with `next` advances it, unless another process already has.
    void updateSerialNum(bool next);
    // Empty once this process has given up, after too many advances.
    QString getServerKey() const;

    // Whether this process holds the segment of the current serial.
    bool isServer() const;
    bool tryBecomeServer();
    void resign() { m_segment.reset(); }
    // Resigns, and lets go of the lock's system resources.
    void close();

private:
    QString keyFor(const QString &pattern) const;
    QString segmentPath() const;

    const QString m_connectionName;
    int m_serial = 0;
    int m_rotations = 0;
    std::unique_ptr<QSystemSemaphore> m_semaphore;
    bool m_locked = false;
    // Null unless this process has won.
    std::unique_ptr<QSharedMemory> m_segment;
};
