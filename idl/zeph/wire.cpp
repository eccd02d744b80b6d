#include "zeph/wire.h"

#include <QtEndian>

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <typeindex>
#include <unordered_map>

namespace nuv::zeph {
namespace {

using apache::thrift::protocol::TList;
using apache::thrift::protocol::TMap;
using apache::thrift::protocol::TProtocolException;
using apache::thrift::protocol::TSet;
using apache::thrift::protocol::TType;
using apache::thrift::transport::TMemoryBuffer;
using Protocol = apache::thrift::protocol::TBinaryProtocolT<TMemoryBuffer>;

constexpr int headerSize = frameLengthSize;

// What decoding may spend on containers: a few times the encoded size, and a little more, so that
// no small structure is ever turned down.
constexpr std::size_t budgetPerByte = 4;
constexpr std::size_t budgetBase = 4 * 1024 * 1024;

std::atomic<RefusalLog> refusalLog = nullptr;

// Thrift's limits, which a buffer only reads; without one, each buffer would make its own.
const std::shared_ptr<apache::thrift::TConfiguration> &readingConfiguration()
{
    static const auto configuration = std::make_shared<apache::thrift::TConfiguration>();
    return configuration;
}

// The structures whose lists or maps hold structures, with the structure each holds; a new one
// belongs here too. A list is made room for at once, so each element costs its structure's size.
const std::unordered_map<std::type_index, std::size_t> &elementSizes()
{
    static const std::unordered_map<std::type_index, std::size_t> sizes = {
        {typeid(DownloadCloudFilesExArg), sizeof(DownloadFileInfo)},
        {typeid(GetFileStateExArg), sizeof(FileStateParamItem)},
        {typeid(GetFileStateExResult), sizeof(FileStateItem)},
        {typeid(GetFileStatusArg2022), sizeof(FileStatusParamItem2022)},
        {typeid(GetFileStatusResult2022), sizeof(FileStatusItem2022)},
        {typeid(GetLinkInfoListResult), sizeof(LinkInfo)},
        {typeid(GetUserThumbnailArg), sizeof(GetUserThumbnailArgEntry)},
        {typeid(NotifyUserThumbnailArg), sizeof(UserThumbnail)},
        {typeid(RecentFileStates), sizeof(CloudItem)},
    };
    return sizes;
}

// What an element of a structure that is not in the table costs: a list of structures in it can
// only be one that the reader skips.
std::size_t largestElement()
{
    static const std::size_t largest = [] {
        std::size_t size = 0;
        for (const auto &[type, elementSize] : elementSizes())
            size = std::max(size, elementSize);
        return size;
    }();
    return largest;
}

std::size_t elementSizeIn(const apache::thrift::TBase &structure)
{
    const auto &sizes = elementSizes();
    const auto found = sizes.find(typeid(structure));
    return found == sizes.end() ? largestElement() : found->second;
}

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
std::size_t memoryCost(TType type, std::size_t structureSize)
{
    using namespace apache::thrift::protocol;
    switch (type) {
    case T_STRING:
        return sizeof(std::string);
    case T_STRUCT:
        return structureSize;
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
    BoundedProtocol(const std::shared_ptr<TMemoryBuffer> &buffer, std::size_t encodedSize,
                    std::size_t structureSize)
        : Protocol(buffer)
        , m_buffer(*buffer)
        , m_budget(budgetBase + budgetPerByte * encodedSize)
        , m_structureSize(structureSize)
    {
        // Nor may a text declare itself longer than all there is.
        setStringSizeLimit(int32_t(encodedSize));
    }

protected:
    void checkReadBytesAvailable(TList &list) override
    {
        admit("list", list.size_, leastEncodedSize(list.elemType_), cost(list.elemType_));
    }

    void checkReadBytesAvailable(TSet &set) override
    {
        admit("set", set.size_, leastEncodedSize(set.elemType_),
              treeNodeCost + cost(set.elemType_));
    }

    void checkReadBytesAvailable(TMap &map) override
    {
        const long keySize = leastEncodedSize(map.keyType_);
        const long valueSize = leastEncodedSize(map.valueType_);
        admit("map", map.size_, keySize && valueSize ? keySize + valueSize : 0,
              treeNodeCost + cost(map.keyType_) + cost(map.valueType_));
    }

private:
    std::size_t cost(TType type) const { return memoryCost(type, m_structureSize); }

    void admit(const char *kind, long count, long leastSize, std::size_t cost)
    {
        if (count == 0)
            return;
        const long left = long(m_buffer.available_read());
        if (leastSize == 0 || count > left / leastSize)
            refuse(kind, count, "more than the bytes after it can hold");
        const std::size_t total = std::size_t(count) * cost;
        if (total > m_budget)
            refuse(kind, count, "more than a payload of this size may take in memory");
        m_budget -= total;
    }

    [[noreturn]] static void refuse(const char *kind, long count, const char *why)
    {
        throw TProtocolException(TProtocolException::SIZE_LIMIT,
                                 std::string("a ") + kind + " declares " + std::to_string(count)
                                     + " items, " + why);
    }

    const TMemoryBuffer &m_buffer;
    std::size_t m_budget;
    const std::size_t m_structureSize;
};

// What a frame that is refused before it is read holds, as far as its first bytes tell: its
// method, or the request that it answers.
std::string describeFrame(const char *frame, std::size_t available)
{
    auto *data = reinterpret_cast<uint8_t *>(const_cast<char *>(frame));
    Protocol protocol(std::make_shared<TMemoryBuffer>(data, uint32_t(available)));
    protocol.setStringSizeLimit(int32_t(available));
    std::string id;
    std::string method;
    try {
        std::string name;
        TType type;
        int16_t field;
        protocol.readStructBegin(name);
        for (int fields = 0; fields < 2; ++fields) {
            protocol.readFieldBegin(name, type, field);
            if (type != apache::thrift::protocol::T_STRING || (field != 1 && field != 2))
                break;
            protocol.readString(field == 1 ? id : method);
        }
    } catch (const std::exception &) {
    }
    if (!method.empty())
        return method + " frame";
    return id.empty() ? "a frame" : "the reply frame of request " + id;
}

} // namespace

std::string encode(const apache::thrift::TBase &structure)
{
    // A request is encoded twice on each side, so each thread keeps its buffer and protocol, and
    // gives up a buffer that a large value has grown.
    struct Encoder
    {
        std::shared_ptr<TMemoryBuffer> buffer = std::make_shared<TMemoryBuffer>();
        Protocol protocol{buffer};
    };
    constexpr std::size_t keptEncoderBytes = 64 * 1024;
    thread_local std::optional<Encoder> encoder;
    if (!encoder)
        encoder.emplace();
    // Whatever a failed write left behind goes too.
    encoder->buffer->resetBuffer();
    structure.write(&encoder->protocol);
    std::string bytes = encoder->buffer->getBufferAsString();
    if (bytes.size() > keptEncoderBytes)
        encoder.reset();
    return bytes;
}

void setRefusalLog(RefusalLog log)
{
    refusalLog = log;
}

void logRefusal(const std::string &line)
{
    if (const RefusalLog log = refusalLog)
        log(line);
}

bool decodeInto(apache::thrift::TBase &structure, const std::string &bytes, std::string_view what)
{
    return decodeInto(structure, bytes.data(), bytes.size(), what);
}

bool decodeInto(apache::thrift::TBase &structure, const char *bytes, std::size_t size,
                std::string_view what)
{
    // The buffer only observes the bytes; Thrift merely lacks a const form.
    auto *data = reinterpret_cast<uint8_t *>(const_cast<char *>(bytes));
    BoundedProtocol protocol(std::make_shared<TMemoryBuffer>(data, uint32_t(size),
                                                             TMemoryBuffer::OBSERVE,
                                                             readingConfiguration()),
                             size, elementSizeIn(structure));
    try {
        structure.read(&protocol);
        return true;
    } catch (const std::exception &error) {
        logRefusal("refused " + std::string(what.empty() ? "a payload" : what) + ": "
                   + std::to_string(size) + " bytes, " + error.what());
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

std::optional<quint32> FrameReader::nextFrameSize() const
{
    if (m_buffer.size() < headerSize)
        return std::nullopt;
    return qFromBigEndian<quint32>(m_buffer.constData());
}

std::vector<Message> FrameReader::feed(const QByteArray &bytes)
{
    // Whole frames that come by themselves, as most do, are read where they came.
    const bool isHeld = !m_buffer.isEmpty();
    if (isHeld)
        m_buffer += bytes;
    const QByteArray &data = isHeld ? m_buffer : bytes;
    std::vector<Message> messages;
    int offset = 0;
    while (!m_broken && data.size() - offset >= headerSize) {
        const char *frame = data.constData() + offset;
        const auto size = qFromBigEndian<quint32>(frame);
        const std::size_t arrived = std::size_t(data.size() - offset - headerSize);
        m_broken = size > maximumFrameSize;
        if (m_broken) {
            logRefusal("refused " + describeFrame(frame + headerSize, arrived) + ": "
                       + std::to_string(size) + " bytes, more than a frame may hold");
        }
        if (m_broken || arrived < size)
            break;

        Message &message = messages.emplace_back();
        m_broken = !decodeInto(message, frame + headerSize, size, "a frame");
        if (m_broken)
            messages.pop_back();
        offset += headerSize + int(size);
    }
    if (isHeld)
        m_buffer.remove(0, offset);
    else if (offset < bytes.size())
        m_buffer = offset == 0 ? bytes : bytes.mid(offset);
    return messages;
}

} // namespace nuv::zeph
