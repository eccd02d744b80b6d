#include "widgetservice/ipc/frames.h"

#include <QIODevice>
#include <QtEndian>

namespace ipc {
namespace {

constexpr qint64 headerBytes = sizeof(quint32);
// The length with which a peer that writes through QDataStream marks a null byte array.
constexpr quint32 nullFrameLength = 0xFFFFFFFF;

} // namespace

QByteArray frame(const QString &message)
{
    const QByteArray body = message.toLatin1().toBase64();
    QByteArray header(headerBytes, Qt::Uninitialized);
    qToBigEndian(quint32(body.size()), header.data());
    return header + body;
}

Arrival readMessages(QIODevice *device)
{
    Arrival arrival;
    while (device && device->bytesAvailable() >= headerBytes) {
        quint32 length = qFromBigEndian<quint32>(device->peek(headerBytes).constData());
        if (length == nullFrameLength)
            length = 0;
        arrival.oversized = length > maxFrameBytes;
        if (arrival.oversized || device->bytesAvailable() < headerBytes + length)
            break;

        device->skip(headerBytes);
        arrival.messages.append(QString::fromUtf8(QByteArray::fromBase64(device->read(length))));
    }
    return arrival;
}

} // namespace ipc
