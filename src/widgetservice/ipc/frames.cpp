/*
 * Packs messages into frames and unpacks them in two ways: readMessages() leaves an incomplete
 * frame in the device's buffer, while FrameReader gathers one frame in its own buffer over several
 * calls. Both check the announced length against maxFrameBytes before they take in the body.
 */
#include "widgetservice/ipc/frames.h"

#include <QIODevice>
#include <QtEndian>

namespace ipc {
namespace {

constexpr qint64 headerBytes = sizeof(quint32);
// The length with which a peer that writes through QDataStream marks a null byte array.
constexpr quint32 nullFrameLength = 0xFFFFFFFF;

quint32 announcedLength(const char *header)
{
    const quint32 length = qFromBigEndian<quint32>(header);
    return length == nullFrameLength ? 0 : length;
}

QString messageOf(const QByteArray &body)
{
    return QString::fromUtf8(QByteArray::fromBase64(body));
}

} // namespace

QByteArray frame(const QString &message)
{
    // "abc" becomes "YWJj", so the header holds 4 and the frame has 8 bytes.
    const QByteArray body = message.toLatin1().toBase64();
    QByteArray header(headerBytes, Qt::Uninitialized);
    qToBigEndian(quint32(body.size()), header.data());
    return header + body;
}

Arrival readMessages(QIODevice *device)
{
    Arrival arrival;
    while (device && device->bytesAvailable() >= headerBytes) {
        // The header is only peeked at, so that it is still there for the next call if the body
        // has not come whole.
        const quint32 length = announcedLength(device->peek(headerBytes).constData());
        arrival.oversized = length > maxFrameBytes;
        if (arrival.oversized || device->bytesAvailable() < headerBytes + length)
            break;

        device->skip(headerBytes);
        arrival.messages.append(messageOf(device->read(length)));
    }
    return arrival;
}

std::optional<quint32> FrameReader::nextFrameSize() const
{
    if (m_bytes.size() < headerBytes)
        return std::nullopt;
    return announcedLength(m_bytes.constData());
}

qint64 FrameReader::missingBytes() const
{
    const std::optional<quint32> size = nextFrameSize();
    return size ? headerBytes + qint64(*size) - m_bytes.size() : headerBytes - m_bytes.size();
}

bool FrameReader::isOversized() const
{
    return nextFrameSize().value_or(0) > maxFrameBytes;
}

std::optional<QString> FrameReader::read(QIODevice *device, qint64 most)
{
    if (isOversized())
        return std::nullopt;
    const qint64 held = m_bytes.size();
    // Once: the body is read into its place in pieces, with no copy as it grows.
    if (held == headerBytes)
        m_bytes.reserve(int(missingBytes() + headerBytes));
    // Until the header is whole, only its missing bytes are asked for, so one call never runs from
    // header into body. The 8-byte frame of "abc" takes at least two calls.
    const qint64 count = std::min(most, missingBytes());
    m_bytes.resize(int(held + count));
    const qint64 got = device->read(m_bytes.data() + held, count);
    // A failed read returns -1 and a short one less than `count`; the buffer shrinks to what
    // really came, since missingBytes() counts by its size.
    m_bytes.resize(int(held + std::max<qint64>(got, 0)));
    if (!nextFrameSize() || missingBytes() > 0)
        return std::nullopt;

    const QString message = messageOf(
        QByteArray::fromRawData(m_bytes.constData() + headerBytes, int(*nextFrameSize())));
    // This releases the reserved memory, and the next byte read starts a new header.
    m_bytes = QByteArray();
    return message;
}

} // namespace ipc
