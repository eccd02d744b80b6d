#pragma once

#include <QStringList>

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

} // namespace ipc
