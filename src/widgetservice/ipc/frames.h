#pragma once

#include <QStringList>

#include <optional>

class QIODevice;

// On a socket each message is a frame: a 32-bit big-endian length, then that many bytes of base64.
namespace ipc {

constexpr quint32 maxFrameBytes = 64 * 1024 * 1024;

// The message is plain ASCII.
QByteArray frame(const QString &message);

struct Arrival
{
    QStringList messages;
    // What follows these messages announces more than maxFrameBytes, and cannot be skipped.
    bool oversized = false;
};

// Takes the whole frames from a buffered device. An incomplete one stays there for the next call.
Arrival readMessages(QIODevice *device);

// One peer's frames as they come, for a reader that decides how much it takes in at a time. It
// holds the frame under way and nothing more, since it reads no further than that frame's end.
class FrameReader
{
public:
    // The length that the frame under way announces, once its header has come whole.
    std::optional<quint32> nextFrameSize() const;
    // What the frame under way still lacks: the rest of its header, or of its body.
    qint64 missingBytes() const;
    qint64 heldBytes() const { return m_bytes.size(); }
    // The frame under way announces more than maxFrameBytes, and cannot be skipped.
    bool isOversized() const;

    // Reads at most `most` bytes of the frame under way, and returns its message once it is whole.
    std::optional<QString> read(QIODevice *device, qint64 most);

private:
    QByteArray m_bytes;
};

} // namespace ipc
