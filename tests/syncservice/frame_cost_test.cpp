/*
 * Checks what frames and their payloads cost in memory: lists that declare more than they carry,
 * or that would grow too much when decoded, have to be refused cheaply, while large ordinary ones
 * still decode. listOfEmptyStructures makes the costly payloads, MemoryWatch measures the process
 * that receives them, and refusals reads from the profile's log what was turned down and why. The
 * first and third tests run a real service, and the second plays the service for the host in this
 * process. The last three call the frame reader or the decoder directly.
 */
#include "support/memory_watch.h"
#include "support/sync_service.h"

#include <desktop/file_lock.h>
#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/core_application.h>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <QtEndian>

#include <atomic>
#include <thread>

using namespace nuv::zeph;
using pelo::profile::runtimePath;

namespace {

constexpr int limitMs = 30000;
constexpr qint64 mebibyte = 1024 * 1024;

// A field of `fieldId` that is a list of structures: a header that declares `declared` elements,
// then `present` elements that are each no more than their stop field.
std::string listOfEmptyStructures(int fieldId, qint64 declared, qint64 present)
{
    std::string bytes = {'\x0f', '\0', char(fieldId), '\x0c', '\0', '\0', '\0', '\0'};
    // The last four of the eight header bytes hold the count. With the closing stop byte, the
    // payload is 9 bytes longer than the number of elements present, which is why callers pass
    // size - 9.
    qToBigEndian(qint32(declared), &bytes[4]);
    bytes.append(size_t(present), '\0');
    return bytes + '\0';
}

// The address sanitizer keeps freed blocks for a while, the copies of a frame among them.
#ifdef __SANITIZE_ADDRESS__
constexpr qint64 copiesKeptFreed = 8;
#else
// Raises the limits of the tests, because freed copies still count as memory in use under the
// sanitizer.
constexpr qint64 copiesKeptFreed = 0;
#endif

qint64 allowedGrowth(qint64 frameSize)
{
    // Room for a few copies of the frame, but not for its elements once decoded: without the
    // sanitizer, a frame of 1 MiB may cost 68 MiB and one of 15 MiB may cost 124 MiB.
    return (4 + copiesKeptFreed) * frameSize + 64 * mebibyte;
}

// The lines in which the processes of this profile told of refused frames and payloads.
QStringList refusals()
{
    // Tests compare the whole list in order, so a refusal that they did not expect fails them as
    // well.
    QStringList lines;
    for (const QJsonObject &line : pelo::profile::records("log")) {
        if (line["text"].toString().startsWith("refused "))
            lines << line["text"].toString();
    }
    return lines;
}

// The first reason is for a count that cannot be true, the second for a true count whose items
// would take too much once decoded.
constexpr char beyondTheBytes[] = "more than the bytes after it can hold";
constexpr char beyondTheBudget[] = "more than a payload of this size may take in memory";

QString refusalOfList(const char *what, qint64 size, qint64 declared, const char *reason)
{
    // Gives, for instance, "refused getFileStateEx request: 1048576 bytes, a list declares 1048576
    // items, more than the bytes after it can hold".
    return QString("refused %1: %2 bytes, a list declares %3 items, %4")
        .arg(what, QString::number(size), QString::number(declared), reason);
}

std::vector<Message> readFrame(const QByteArray &frame)
{
    FrameReader reader;
    std::vector<Message> messages = reader.feed(frame);
    EXPECT_FALSE(reader.isBroken());
    return messages;
}

// The number of items that the payload of the one message in the frame decodes to.
template<typename Structure>
std::optional<std::size_t> decodedItems(const QByteArray &frame,
                                        std::size_t (*count)(const Structure &))
{
    const std::vector<Message> messages = readFrame(frame);
    // A frame without exactly one message, or a payload that is refused, gives nullopt, which
    // equals no count and so fails the comparison.
    if (messages.size() != 1)
        return std::nullopt;
    const std::optional<Structure> structure = decode<Structure>(messages[0].payload);
    return structure ? std::optional(count(*structure)) : std::nullopt;
}

QString pathOf(int number, const char *pattern)
{
    // Pads the number with zeros to five digits, 7 becoming 00007, so that the paths of one
    // pattern are equally long.
    return QString(pattern).arg(number, 5, 10, QChar('0'));
}

} // namespace

TEST(SyncFrames, ListLongerThanItsFrameIsRefusedCheaplyWhileOthersAreServed)
{
    // As it runs for users: a journal of requests would hold a copy of each payload.
    SyncService service(SyncService::Stopped);
    // Has to be set before the service starts.
    configureHost("syncService/recordRequests", false);
    service.start();
    const QString socketPath = runtimePath(socketName);

    for (const qint64 size : {mebibyte, 15 * mebibyte}) {
        SCOPED_TRACE(size);
        // The elements take at least one byte each, and after the header there are size - 8 bytes.
        // The declared count is thus too high by only 8, the narrow case of a false count.
        const std::string payload = listOfEmptyStructures(2, size, size - 9);
        ASSERT_EQ(qint64(payload.size()), size);
        const QByteArray frame = toFrame("big", "getFileStateEx", payload);
        const MemoryWatch memory(service.processId());

        // Atomic, because the sender sets it while this thread polls it. The reply needs no such
        // care, as it is read only after the join.
        std::atomic<bool> isSending = false;
        std::optional<Message> reply;
        // Sends from a thread of its own, so that this one can make a request while the large
        // frame is under way.
        std::thread sender([&] {
            QLocalSocket socket;
            socket.connectToServer(socketPath);
            if (!socket.waitForConnected(limitMs))
                return;
            socket.write(frame);
            isSending = true;
            // write only queues the bytes; this loop hands them to the system, as the thread has
            // no event loop to do it.
            while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(limitMs)) {}
            FrameReader reader;
            while (!reply && socket.waitForReadyRead(limitMs)) {
                std::vector<Message> messages = reader.feed(socket.readAll());
                if (!messages.empty())
                    reply = std::move(messages.front());
            }
        });
        // Does not return on failure, unlike an ASSERT: leaving the scope before the join would
        // destroy a running thread and end the whole program.
        EXPECT_TRUE(waitUntil([&] { return isSending.load(); }));
        EXPECT_EQ(service.call("getUserIdentityInfo", {})["verify_result"], "1");
        sender.join();

        ASSERT_TRUE(reply);
        // The refusal carries the request's id, so the sender learns which of its requests failed.
        EXPECT_EQ(reply->id, "big");
        const auto refusal = decode<ZephIpcResult>(reply->payload);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->state, 100);
        EXPECT_EQ(toQMap(refusal->answer)["result"], "invalidArgument");
        EXPECT_LT(memory.growth(), allowedGrowth(frame.size()));
    }
    constexpr char request[] = "getFileStateEx request";
    EXPECT_EQ(refusals(),
              QStringList({refusalOfList(request, mebibyte, mebibyte, beyondTheBytes),
                           refusalOfList(request, 15 * mebibyte, 15 * mebibyte, beyondTheBytes)}));
}

// The host's proxy takes this test's socket for the service.
TEST(SyncFrames, PushThatCostsFarMoreThanItsFrameIsDroppedByTheHost)
{
    // The lock is held and the socket listens before ensureService is called, so that the proxy
    // finds what it takes for a running service.
    desktop::FileLock running(runtimePath(runningLockName));
    ASSERT_TRUE(running.lock(desktop::FileLock::Exclusive));
    QLocalServer server;
    // A socket file left over from an earlier server would make listen fail.
    QLocalServer::removeServer(runtimePath(socketName));
    ASSERT_TRUE(server.listen(runtimePath(socketName)));
    KCloudSvrProxy *proxy = KCoreApplication::getCloudSvrProxy();
    ASSERT_TRUE(proxy && proxy->ensureService());
    ASSERT_TRUE(server.waitForNewConnection(limitMs));
    QLocalSocket *host = server.nextPendingConnection();

    QSignalSpy pushes(proxy->zephEventObject(),
                      SIGNAL(signal_notifyRecentFileStateChanged(QVector<nuv::zeph::CloudItem>)));
    // A small valid push that follows each costly one on the same connection. Its arrival shows
    // that the host is done with the frame before it and still reads the connection.
    RecentFileStates marker;
    marker.items.emplace_back().fileId = "marker";
    const QByteArray markerFrame = toFrame({}, recentFilesPush, encode(marker));

    // Empty items are valid ones: honestly counted, they are a lawful push that costs too much.
    const struct
    {
        qint64 size;
        bool isCountHonest;
    } cases[] = {{mebibyte, false}, {15 * mebibyte, false}, {mebibyte, true}};
    for (const auto &[size, isCountHonest] : cases) {
        SCOPED_TRACE(testing::Message() << size << (isCountHonest ? " honest" : ""));
        const qint64 present = size - 9;
        // An honest count of 1048567 fits the bytes that follow, so that push can only be refused
        // for what it would cost in memory.
        const QByteArray frame = toFrame(
            {}, recentFilesPush, listOfEmptyStructures(1, isCountHonest ? present : size, present));
        // The host's proxy runs in this process. The frame is built before the watch begins, so
        // that it is not counted as growth.
        const MemoryWatch memory(QCoreApplication::applicationPid());

        host->write(frame + markerFrame);
        ASSERT_TRUE(waitUntil([&] { return !pushes.isEmpty(); }));
        EXPECT_LT(memory.growth(), allowedGrowth(frame.size()));

        // A costly push that got through would have been a signal of its own before the marker's.
        // Taking the signal out leaves the spy empty for the next case.
        ASSERT_EQ(pushes.size(), 1);
        const auto items = pushes.takeFirst()[0].value<QVector<CloudItem>>();
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items[0].fileId, "marker");
    }
    constexpr char push[] = "notifyRecentFileStateChanged push";
    EXPECT_EQ(refusals(),
              QStringList({refusalOfList(push, mebibyte, mebibyte, beyondTheBytes),
                           refusalOfList(push, 15 * mebibyte, 15 * mebibyte, beyondTheBytes),
                           refusalOfList(push, mebibyte, mebibyte - 9, beyondTheBudget)}));
}

// Each connection sends 60 MiB of a frame of 64 MiB, and the rest never. The service sets aside
// room for two such frames; the others wait in their senders' sockets.
TEST(SyncFrames, UnfinishedFramesOfManyConnectionsStayWithinTheServicesBound)
{
    constexpr int connectionCount = 16;
    // Sixteen of these are 960 MiB, far over the bound, which without the sanitizer is 128 + 16 +
    // 64 = 208 MiB.
    constexpr qint64 sentBytes = 60 * mebibyte;
    // Room for two whole frames, what each socket reads ahead, and what the service holds else.
    constexpr qint64 boundBytes = (2 + copiesKeptFreed) * qint64(maximumFrameSize)
        + connectionCount * mebibyte + 64 * mebibyte;
    // Far longer than all of them take where nothing holds them back.
    constexpr int windowMs = 5000;
    SyncService service(SyncService::Stopped);
    configureHost("syncService/recordRequests", false);
    service.start();
    const MemoryWatch memory(service.processId());

    // Each sender announces a frame of the largest size allowed, so the header itself gives no
    // reason for a refusal.
    QByteArray header(4, Qt::Uninitialized);
    qToBigEndian(maximumFrameSize, header.data());
    RawSenders clients(runtimePath(socketName), connectionCount);
    qint64 largestGrowth = 0;
    const qint64 sent = clients.send(header, '\x0b', sentBytes, windowMs, [&] {
        // Keeps the highest value seen, as memory that was freed again by the end would not show
        // in a single measurement afterwards.
        largestGrowth = std::max(largestGrowth, memory.growth());
    });
    RecordProperty("sentMiB", int(sent / mebibyte));
    RecordProperty("growthMiB", int(largestGrowth / mebibyte));
    EXPECT_LT(largestGrowth, boundBytes);
    // A service that read nothing would stay within the bound too, so it must have taken at least
    // what two connections send, 120 MiB.
    EXPECT_GE(sent, 2 * sentBytes);

    // Small frames are not held back.
    QElapsedTimer answered;
    answered.start();
    // The senders are still connected with their unfinished frames, so this shows that waiting for
    // room does not block a small request.
    EXPECT_EQ(service.call("getUserIdentityInfo", {})["verify_result"], "1");
    EXPECT_LT(answered.elapsed(), 100);
    EXPECT_LT(memory.growth(), boundBytes);
}

TEST(SyncFrames, FrameOverTheLimitIsToldWithWhatItCarries)
{
    // Static, so that the handler can use it without a capture and the list still exists if a line
    // is told after the test.
    static QStringList lines;
    setRefusalLog([](const std::string &line) { lines << QString::fromStdString(line); });
    const QByteArray request = toFrame("7", "getBatchUploadFileListState", "");
    const QByteArray reply = toFrame("8", {}, "");
    for (QByteArray frame : {request, reply}) {
        // Overwrites the length at the start of the frame with one byte more than is allowed. The
        // few bytes that follow are the original ones, so the refusal cannot depend on the whole
        // frame having come.
        qToBigEndian(maximumFrameSize + 1, frame.data());
        FrameReader reader;
        EXPECT_TRUE(reader.feed(frame).empty());
        EXPECT_TRUE(reader.isBroken());
    }
    EXPECT_EQ(lines,
              QStringList({"refused getBatchUploadFileListState frame: 67108865 bytes, "
                           "more than a frame may hold",
                           "refused the reply frame of request 8: 67108865 bytes, more "
                           "than a frame may hold"}));
}

TEST(SyncFrames, LargeOrdinaryListsStillDecode)
{
    GetFileStateExArg request;
    request.processId = "1";
    for (int i = 0; i < 20000; ++i) {
        FileStateParamItem &item = request.fileParamList.emplace_back();
        item.filePath = QString("/home/user/Documents/report %1.docx").arg(i).toStdString();
        item.requestFrom = "share";
    }
    RecentFileStates states;
    for (int i = 0; i < 20000; ++i)
        states.items.emplace_back().fileId = std::to_string(100000 + i);

    // Encoded and decoded again without a frame, so only the decoder's limits are at work here.
    const auto decodedRequest = decode<GetFileStateExArg>(encode(request));
    ASSERT_TRUE(decodedRequest);
    EXPECT_EQ(decodedRequest->fileParamList, request.fileParamList);
    const auto decodedStates = decode<RecentFileStates>(encode(states));
    ASSERT_TRUE(decodedStates);
    EXPECT_EQ(decodedStates->items.size(), states.items.size());
}

// What a service answers, and what a module asks, when a user has many files: items that are
// valid and small, each costing several times its encoded size.
TEST(SyncFrames, ManySmallItemsAsUsersHaveThemDecode)
{
    constexpr int paths = 45000;
    GetFileStatusArg2022 lookup;
    GetFileStatusResult2022 notInTheCloud;
    for (int i = 0; i < paths; ++i) {
        const std::string path = pathOf(i, "/home/u/do%1.docx").toStdString();
        // Keeps the example at the intended size, since the cost of an item compared with its
        // encoded length depends on how short the path is.
        ASSERT_EQ(path.size(), 20u);
        lookup.fileStatusParamItemList.emplace_back().filePath = path;
        // Reading items[path] creates the entry, so the map ends up with one for each of the 45000
        // paths.
        notInTheCloud.items[path].code = 3;
    }

    constexpr int recentFiles = 100000;
    RecentFileStates recent;
    for (int i = 0; i < recentFiles; ++i)
        recent.items.emplace_back().fileId = std::to_string(100000 + i);

    // As the service describes each upload that the upload poll follows.
    constexpr int uploads = 76000;
    ZephIpcResult uploadStates;
    for (int i = 0; i < uploads; ++i) {
        const std::string path = pathOf(i, "/home/user/Pictures/holiday/IMG_%1.jpg").toStdString();
        // Each upload adds two entries, as in the service's own answer, so 76000 uploads make
        // 152000.
        uploadStates.answer[path] = "ok/100/" + std::to_string(i);
        uploadStates.answer[path + "_result"] = "0|20|0|" + path + "|2458123|"
            + std::string(40, 'f') + "|" + std::to_string(500000 + i);
    }
    const QByteArray uploadFrame = toFrame("9", {}, encode(uploadStates));
    // Makes sure that the example is a really large frame; with shorter texts the test could pass
    // without showing much.
    ASSERT_GT(uploadFrame.size(), 16 * mebibyte);

    // The structure is named explicitly, because it cannot be deduced from a lambda that still has
    // to be converted to a function pointer.
    EXPECT_EQ(decodedItems<GetFileStatusArg2022>(
                  toFrame("1", "getFileStatus2022", encode(lookup)),
                  [](const auto &arg) { return arg.fileStatusParamItemList.size(); }),
              paths);
    EXPECT_EQ(decodedItems<GetFileStatusResult2022>(
                  toFrame("1", {}, encode(notInTheCloud)),
                  [](const auto &result) { return result.items.size(); }),
              paths);
    EXPECT_EQ(decodedItems<RecentFileStates>(toFrame({}, recentFilesPush, encode(recent)),
                                             [](const auto &push) { return push.items.size(); }),
              recentFiles);
    // The count would come out lower if any path or result key appeared twice, as the answer is a
    // map.
    EXPECT_EQ(decodedItems<ZephIpcResult>(uploadFrame,
                                          [](const auto &result) { return result.answer.size(); }),
              2 * uploads);
}
