#include "zeph/wire.h"

#include <QtEndian>

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

namespace nuv::zeph {
namespace {

using apache::thrift::transport::TMemoryBuffer;
using Protocol = apache::thrift::protocol::TBinaryProtocolT<TMemoryBuffer>;

constexpr int headerSize = sizeof(quint32);
constexpr quint32 maximumFrameSize = 16 * 1024 * 1024;

} // namespace

std::string encode(const apache::thrift::TBase &structure)
{
    const auto buffer = std::make_shared<TMemoryBuffer>();
    Protocol protocol(buffer);
    structure.write(&protocol);
    return buffer->getBufferAsString();
}

bool decodeInto(apache::thrift::TBase &structure, const std::string &bytes)
{
    // The buffer only observes the bytes; Thrift merely lacks a const form.
    auto *data = reinterpret_cast<uint8_t *>(const_cast<char *>(bytes.data()));
    Protocol protocol(std::make_shared<TMemoryBuffer>(data, uint32_t(bytes.size())));
    // A forged length must not make us allocate more than the sender sent.
    protocol.setStringSizeLimit(int32_t(bytes.size()));
    protocol.setContainerSizeLimit(int32_t(bytes.size()));
    try {
        structure.read(&protocol);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QByteArray toFrame(const std::string &id, const std::string &method, const std::string &payload,
                   bool failed)
{
    Message message;
    message.id = id;
    message.method = method;
    message.payload = payload;
    message.failed = failed;
    const std::string body = encode(message);

    QByteArray frame(headerSize, Qt::Uninitialized);
    qToBigEndian(quint32(body.size()), frame.data());
    return frame.append(body.data(), int(body.size()));
}

std::vector<Message> FrameReader::feed(const QByteArray &bytes)
{
    m_buffer += bytes;
    std::vector<Message> messages;
    int offset = 0;
    while (!m_broken && m_buffer.size() - offset >= headerSize) {
        const char *frame = m_buffer.constData() + offset;
        const auto size = qFromBigEndian<quint32>(frame);
        m_broken = size > maximumFrameSize;
        if (m_broken || m_buffer.size() - offset - headerSize < int(size))
            break;

        std::optional<Message> message = decode<Message>(std::string(frame + headerSize, size));
        m_broken = !message;
        if (message)
            messages.push_back(std::move(*message));
        offset += headerSize + int(size);
    }
    m_buffer.remove(0, offset);
    return messages;
}

} // namespace nuv::zeph
