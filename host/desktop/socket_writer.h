#pragma once

#include <QByteArray>

#include <deque>

namespace desktop {

// Writes to a connected stream socket through a descriptor of its own, so that it goes on working
// apart from the object that reads the socket, and never sees that descriptor reused when that
// object closes its own. It never waits: what the socket does not take at once is kept, in order,
// until flush() is called when the socket can take more. Not safe between threads: its owner
// serialises the calls.
class SocketWriter
{
public:
    SocketWriter() = default;
    // Takes a duplicate of the descriptor; closed when it cannot be duplicated.
    explicit SocketWriter(qintptr descriptor);
    ~SocketWriter();
    SocketWriter(SocketWriter &&other) noexcept;
    SocketWriter &operator=(SocketWriter &&other) noexcept;

    bool isOpen() const { return m_descriptor >= 0; }
    int descriptor() const { return m_descriptor; }
    // Open, and no write has failed. A failure keeps the descriptor until close(), so that whoever
    // watches it can stop doing so first.
    bool canWrite() const { return isOpen() && !m_hasFailed; }

    // Sends what the socket takes now and keeps the rest behind what was kept before. False, with
    // nothing kept from then on, when the socket has failed (the peer has gone) or the writer
    // cannot write.
    bool write(const QByteArray &bytes);
    // Sends what is kept, as far as the socket takes it now; false, as write(), on failure.
    bool flush();
    qint64 keptBytes() const { return m_keptBytes; }
    // Waits up to `limitMs` for what is kept to go out.
    bool waitUntilSent(int limitMs);

    // Drops what is kept. The socket itself ends once every descriptor of it is closed.
    void close();

private:
    bool sendKept();
    void dropKept();

    int m_descriptor = -1;
    bool m_hasFailed = false;
    std::deque<QByteArray> m_kept;
    // Of the first kept buffer, sent already.
    qint64 m_sentOfFirst = 0;
    qint64 m_keptBytes = 0;
};

} // namespace desktop
