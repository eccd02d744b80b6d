/*
 * Measures how far a process's memory rises, and puts load on a local server through many raw
 * connections. The memory figures come from the process's status file under /proc. The senders
 * write in rounds and run the event loop between them, so a server living in this process gets to
 * read.
 */
#include "support/memory_watch.h"

#include "support/fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

qint64 statusBytes(qint64 pid, const QByteArray &name)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line "VmRSS: 2048 kB" gives 2097152, as the kernel counts in units of 1024 bytes.
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    // Reached when the status has no such line; a process that is gone gives -1 as well.
    return -1;
}

MemoryWatch::MemoryWatch(qint64 pid)
    : pid(pid)
    , resident(statusBytes(pid, "VmRSS"))
{
    // Starts the peak anew from what is resident now.
    QFile peak(QString("/proc/%1/clear_refs").arg(pid));
    EXPECT_TRUE(peak.open(QIODevice::WriteOnly) && peak.write("5") == 1);
}

qint64 MemoryWatch::growth() const
{
    // Compares the peak, not the present size, so memory that was taken and given back in between
    // still counts.
    return statusBytes(pid, "VmHWM") - resident;
}

RawSenders::RawSenders(const QString &socketPath, int count)
    : m_closed(size_t(count), false)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    // Copies at most one byte less than the field holds, so the zeroed structure always ends the
    // path.
    std::memcpy(address.sun_path, path.constData(),
                std::min(size_t(path.size()), sizeof(address.sun_path) - 1));
    for (int index = 0; index < count; ++index) {
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        // The server accepts only while the event loop runs; its queue of connections is short.
        const bool connected = waitUntil([&] {
            return ::connect(descriptor, reinterpret_cast<const sockaddr *>(&address),
                             sizeof(address))
                == 0;
        });
        EXPECT_TRUE(connected) << std::strerror(errno);
        m_descriptors.push_back(descriptor);
    }
}

RawSenders::~RawSenders()
{
    for (const int descriptor : m_descriptors)
        ::close(descriptor);
}

qint64 RawSenders::send(const QByteArray &lead, char filler, qint64 sentBytes, int windowMs,
                        const std::function<void()> &sample)
{
    constexpr qint64 pieceBytes = 1024 * 1024;
    const QByteArray piece(int(pieceBytes), filler);
    // Progress starts below zero while the lead is being sent. With a lead of 10 bytes it starts
    // at -10; after 4 are written it is -6, so the next send takes 6 bytes from offset 4. From 0
    // on the filler follows, and only that counts towards sentBytes.
    std::vector<qint64> written(m_descriptors.size(), -qint64(lead.size()));
    const qint64 leadBytes = lead.size();

    QElapsedTimer sending;
    sending.start();
    qint64 total = 0;
    bool busy = true;
    while (busy && sending.elapsed() < windowMs) {
        busy = false;
        // Summed anew in each round from every connection's progress, closed ones included.
        total = 0;
        for (size_t index = 0; index < m_descriptors.size(); ++index) {
            qint64 &done = written[index];
            while (!m_closed[index] && done < sentBytes) {
                const char *from = done < 0 ? lead.constData() + (leadBytes + done) : piece.data();
                const qint64 length = done < 0 ? -done : std::min(pieceBytes, sentBytes - done);
                const ssize_t count =
                    ::send(m_descriptors[index], from, size_t(length), MSG_NOSIGNAL);
                if (count > 0) {
                    done += count;
                    continue;
                }
                // A full socket buffer or an interruption only ends this connection's turn until
                // the next round. Other errors close it for good, for later calls too.
                if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                    m_closed[index] = true;
                break;
            }
            busy = busy || (!m_closed[index] && done < sentBytes);
            total += std::max<qint64>(done, 0);
        }
        if (sample)
            sample();
        QTest::qWait(1);
    }
    return total;
}
