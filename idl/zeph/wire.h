#pragma once

#include <zeph/types.h>

#include <QByteArray>

#include <optional>
#include <string_view>

// A connection carries frames: a big-endian 32-bit length, then a Message in Thrift's binary form.
namespace nuv::zeph {

// Names in the profile's runtime folder. The lock is held while the service takes requests.
inline constexpr char socketName[] = "sync.socket";
inline constexpr char runningLockName[] = "__#_ZEPH_MUTEX_KEY_#__";

inline constexpr char genericMethod[] = "zephIpcCall";
// Of the generic calls with which tests steer the service.
inline constexpr char controlNameSpace[] = "control";

// The pushes, with their payloads.
inline constexpr char thumbnailPush[] = "notifyUserThumbnail"; // NotifyUserThumbnailArg
inline constexpr char recentFilesPush[] = "notifyRecentFileStateChanged"; // RecentFileStates
inline constexpr char readMessagePush[] = "notifyActionsMapForReadMessage"; // ActionsMap
inline constexpr char defaultActionsPush[] = "notifyActionsMapDefault"; // ActionsMap

// The largest frame that either side sends or takes, its length field aside.
inline constexpr quint32 maximumFrameSize = 64 * 1024 * 1024;
inline constexpr int frameLengthSize = sizeof(quint32);

// Where each refused payload or frame is told, in one line. A process sets it once, before its
// first connection; until then refusals go untold.
using RefusalLog = void (*)(const std::string &line);
void setRefusalLog(RefusalLog log);
// Through the log that was set.
void logRefusal(const std::string &line);

std::string encode(const apache::thrift::TBase &structure);
// `what` names the payload in the line of a refusal, such as "getFileStateEx request".
[[nodiscard]] bool decodeInto(apache::thrift::TBase &structure, const std::string &bytes,
                              std::string_view what = {});
[[nodiscard]] bool decodeInto(apache::thrift::TBase &structure, const char *bytes, std::size_t size,
                              std::string_view what = {});

template<typename Structure>
std::optional<Structure> decode(const std::string &bytes, std::string_view what = {})
{
    Structure structure;
    if (!decodeInto(structure, bytes, what))
        return std::nullopt;
    return structure;
}

QByteArray toFrame(const std::string &id, const std::string &method, const std::string &payload,
                   bool failed = false);

// Cuts the bytes of one connection into messages.
class FrameReader
{
public:
    // The messages that these bytes complete, up to the first malformed frame.
    std::vector<Message> feed(const QByteArray &bytes);
    bool isBroken() const { return m_broken; }

    // What it holds of frames that have not come whole.
    qint64 heldBytes() const { return m_buffer.size(); }
    // The length that the first frame that it holds declares, once its length field has come.
    std::optional<quint32> nextFrameSize() const;

private:
    QByteArray m_buffer;
    bool m_broken = false;
};

} // namespace nuv::zeph
