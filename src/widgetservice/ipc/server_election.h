#pragma once

#include <desktop/file_lock.h>

#include <QString>

#include <memory>

// Decides, without a coordinator, which process of a profile serves a connection name: the one
// that holds the marker, a lock in the profile's private runtime folder. Marker and server key
// carry a serial, which the processes share through the user's settings and advance to get away
// from a key that does not work. Lock and marker lie where no other account can make them first,
// and a marker ends with its process, however that ends.
class ServerElection
{
public:
    explicit ServerElection(const QString &connectionName);

    // The election's lock across processes, which everything but close() needs. It is never waited
    // for here: the caller tries again, and decides how long a process that holds it may take.
    [[nodiscard]] bool tryLock();
    void unlock();

    // Adopts the stored serial, or with `next` advances it, unless another process already has.
    void updateSerialNum(bool next);
    // Empty once this process has given up, after too many advances.
    QString getServerKey() const;

    // Whether this process holds the marker of the current serial.
    bool isServer() const;
    bool tryBecomeServer();
    void resign() { m_marker.reset(); }
    // Resigns, and lets go of the lock's system resources.
    void close();

private:
    QString keyFor(const QString &pattern) const;
    QString markerPath() const;

    const QString m_connectionName;
    int m_serial = 0;
    int m_rotations = 0;
    // Open while this process elects.
    std::unique_ptr<desktop::FileLock> m_lock;
    bool m_locked = false;
    // Null unless this process has won.
    std::unique_ptr<desktop::FileLock> m_marker;
    QString m_markerPath;
};
