#include "zeph/wire.h"

#include <QtEndian>

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <algorithm>
#include <map>

namespace nuv::zeph {
namespace {

using apache::thrift::protocol::TList;
using apache::thrift::protocol::TMap;
using apache::thrift::protocol::TProtocolException;
using apache::thrift::protocol::TSet;
using apache::thrift::protocol::TType;
using apache::thrift::transport::TMemoryBuffer;
using Protocol = apache::thrift::protocol::TBinaryProtocolT<TMemoryBuffer>;

constexpr int headerSize = sizeof(quint32);
constexpr quint32 maximumFrameSize = 16 * 1024 * 1024;

// What decoding may spend on containers: a few times the encoded size, and a little more, so that
// no small structure is ever turned down.
constexpr std::size_t budgetPerByte = 4;
constexpr std::size_t budgetBase = 4 * 1024 * 1024;

// The structures that lists and maps hold; a new one belongs here too. A list is made room for at
// once, and each element costs what the largest of them costs.
constexpr std::size_t largestElement = std::max({
    sizeof(CloudItem),
    sizeof(DownloadFileInfo),
    sizeof(FileStateItem),
    sizeof(FileStateParamItem),
    sizeof(FileStatusItem2022),
    sizeof(FileStatusParamItem2022),
    sizeof(GetUserThumbnailArgEntry),
    sizeof(LinkInfo),
    sizeof(UserThumbnail),
});
// An entry of a map or set: its tree node's links, and the allocation's own header.
constexpr std::size_t treeNodeCost = 4 * sizeof(void *) + 16;

// The fewest bytes that encode one value of the type; 0 for a type that no reader takes.
long leastEncodedSize(TType type)
{
    using namespace apache::thrift::protocol;
    switch (type) {
    case T_BOOL:
    case T_BYTE:
        return 1;
    case T_I16:
        return 2;
    case T_I32:
    case T_STRING: // its length
        return 4;
    case T_I64:
    case T_DOUBLE:
        return 8;
    case T_STRUCT: // its stop field
        return 1;
    case T_LIST:
    case T_SET: // the element type and the length
        return 5;
    case T_MAP: // the key and value types and the length
        return 6;
    default:
        return 0;
    }
}

// What one value of the type takes in memory, the heap bytes of a text aside: those were sent.
std::size_t memoryCost(TType type)
{
    using namespace apache::thrift::protocol;
    switch (type) {
    case T_STRING:
        return sizeof(std::string);
    case T_STRUCT:
        return largestElement;
    case T_LIST:
    case T_SET:
    case T_MAP:
        return sizeof(std::map<std::string, std::string>);
    default:
        return sizeof(std::int64_t);
    }
}

// Thrift's reader sizes a list by the length that the sender declares before it reads a single
// element. So each container's length must fit in the bytes that are left, and what all of them
// will take in memory must fit in a budget that grows with the encoded size.
class BoundedProtocol : public Protocol
{
public:
    BoundedProtocol(const std::shared_ptr<TMemoryBuffer> &buffer, std::size_t encodedSize)
        : Protocol(buffer)
        , m_buffer(*buffer)
        , m_budget(budgetBase + budgetPerByte * encodedSize)
    {
        // Nor may a text declare itself longer than all there is.
        setStringSizeLimit(int32_t(encodedSize));
    }

protected:
    void checkReadBytesAvailable(TList &list) override
    {
        admit(list.size_, leastEncodedSize(list.elemType_), memoryCost(list.elemType_));
    }

    void checkReadBytesAvailable(TSet &set) override
    {
        admit(set.size_, leastEncodedSize(set.elemType_), treeNodeCost + memoryCost(set.elemType_));
    }

    void checkReadBytesAvailable(TMap &map) override
    {
        const long keySize = leastEncodedSize(map.keyType_);
        const long valueSize = leastEncodedSize(map.valueType_);
        admit(map.size_, keySize && valueSize ? keySize + valueSize : 0,
              treeNodeCost + memoryCost(map.keyType_) + memoryCost(map.valueType_));
    }

private:
    void admit(long count, long leastSize, std::size_t cost)
    {
        if (count == 0)
            return;
        const long left = long(m_buffer.available_read());
        if (leastSize == 0 || count > left / leastSize)
            throw TProtocolException(TProtocolException::SIZE_LIMIT, "more elements than bytes");
        const std::size_t total = std::size_t(count) * cost;
        if (total > m_budget)
            throw TProtocolException(TProtocolException::SIZE_LIMIT, "too costly to decode");
        m_budget -= total;
    }

    const TMemoryBuffer &m_buffer;
    std::size_t m_budget;
};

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
    BoundedProtocol protocol(std::make_shared<TMemoryBuffer>(data, uint32_t(bytes.size())),
                             bytes.size());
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
