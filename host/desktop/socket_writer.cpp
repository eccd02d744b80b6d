/*
 * Queues bytes for a stream socket and sends as many as it takes without blocking. write(),
 * flush() and waitUntilSent() all send through sendKept(), which drains the queue from the front,
 * so the bytes stay in order across partial sends. A send error other than a full socket or an
 * interruption empties the queue and blocks further sends on that descriptor.
 */
#include "desktop/socket_writer.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace desktop {

SocketWriter::SocketWriter(qintptr descriptor)
    : m_descriptor(descriptor >= 0 ? ::fcntl(int(descriptor), F_DUPFD_CLOEXEC, 0) : -1)
{
}

SocketWriter::~SocketWriter()
{
    close();
}

// The source is left with descriptor -1, so its destructor does not close the one handed over.
SocketWriter::SocketWriter(SocketWriter &&other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
    , m_hasFailed(std::exchange(other.m_hasFailed, false))
    , m_kept(std::exchange(other.m_kept, {}))
    , m_sentOfFirst(std::exchange(other.m_sentOfFirst, 0))
    , m_keptBytes(std::exchange(other.m_keptBytes, 0))
{
}

SocketWriter &SocketWriter::operator=(SocketWriter &&other) noexcept
{
    if (this != &other) {
        close();
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_hasFailed = std::exchange(other.m_hasFailed, false);
        m_kept = std::exchange(other.m_kept, {});
        m_sentOfFirst = std::exchange(other.m_sentOfFirst, 0);
        m_keptBytes = std::exchange(other.m_keptBytes, 0);
    }
    return *this;
}

bool SocketWriter::write(const QByteArray &bytes)
{
    if (!canWrite())
        return false;
    if (bytes.isEmpty())
        return true;
    m_kept.push_back(bytes);
    m_keptBytes += bytes.size();
    return sendKept();
}

bool SocketWriter::flush()
{
    return canWrite() && sendKept();
}

bool SocketWriter::sendKept()
{
    while (!m_kept.empty()) {
        const QByteArray &first = m_kept.front();
        const qint64 left = first.size() - m_sentOfFirst;
        // Without a signal for a peer that has gone, and without waiting for one that is slow.
        const ssize_t sent = ::send(m_descriptor, first.constData() + m_sentOfFirst, size_t(left),
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            // A full socket is no failure: true can mean that bytes are still kept, which
            // keptBytes() tells.
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return true;
            m_hasFailed = true;
            dropKept();
            return false;
        }
        // If the socket takes 4 of 10 bytes, m_keptBytes falls by 4 and m_sentOfFirst becomes 4,
        // so the next round sends the other 6 from there.
        m_keptBytes -= sent;
        if (sent < left) {
            m_sentOfFirst += sent;
        } else {
            m_kept.pop_front();
            m_sentOfFirst = 0;
        }
    }
    return true;
}

bool SocketWriter::waitUntilSent(int limitMs)
{
    const QDeadlineTimer deadline(limitMs);
    while (canWrite() && m_keptBytes > 0) {
        pollfd writable{m_descriptor, POLLOUT, 0};
        // Asked anew each round, so that interruptions and partial sends do not stretch the limit.
        // A limit of -1 stays -1 here, which poll() takes as no timeout.
        const qint64 remainingMs = deadline.remainingTime();
        if (remainingMs == 0)
            return false;
        const int ready = ::poll(&writable, 1, int(remainingMs));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        if (!sendKept())
            return false;
    }
    return canWrite();
}

void SocketWriter::close()
{
    if (m_descriptor >= 0)
        ::close(std::exchange(m_descriptor, -1));
    m_hasFailed = false;
    dropKept();
}

void SocketWriter::dropKept()
{
    m_kept.clear();
    m_sentOfFirst = 0;
    m_keptBytes = 0;
}

} // namespace desktop
