#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// A line of /proc/PID/status, such as "VmRSS", in bytes; -1 when it cannot be read.
qint64 statusBytes(qint64 pid, const QByteArray &name);

// The peak of a process's resident memory above what it held when the watch started.
struct MemoryWatch
{
    explicit MemoryWatch(qint64 pid);

    qint64 growth() const;

    qint64 pid;
    qint64 resident;
};

// The address sanitizer keeps freed blocks for a while, up to its quarantine of 256 MiB.
#ifdef __SANITIZE_ADDRESS__
constexpr qint64 sanitizerKeepsFreedBytes = qint64(256) << 20;
#else
constexpr qint64 sanitizerKeepsFreedBytes = 0;
#endif

// Connections to a local server that write with the descriptors' own calls from one buffer, so
// that what the server leaves unread waits in the kernel and costs this process nothing.
class RawSenders
{
public:
    RawSenders(const QString &socketPath, int count);
    ~RawSenders();
    RawSenders(const RawSenders &) = delete;
    RawSenders &operator=(const RawSenders &) = delete;

    // Writes `lead`, then `sentBytes` of `filler`, on each connection, for at most `windowMs`
    // while the event loop runs, calling `sample` between rounds; stops early once each has sent
    // all or been closed by the server. Returns what was written in all.
    qint64 send(const QByteArray &lead, char filler, qint64 sentBytes, int windowMs,
                const std::function<void()> &sample = {});
    // Whether the server ended that connection: a write found it closed.
    bool isClosed(int index) const { return m_closed[size_t(index)]; }

private:
    std::vector<int> m_descriptors;
    std::vector<bool> m_closed;
};
