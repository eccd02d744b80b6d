#include "raw_peer.h"

#include "support/fixture.h"
#include "support/journals.h"
#include "support/memory_watch.h"
#include "widgetservice/ipc/frames.h"
#include "widgetservice/ipc/msg_helper.h"
#include "widgetservice/ipc/widgets_ipc_server.h"

#include <QCoreApplication>
#include <QtEndian>

namespace {

constexpr qint64 mebibyte = 1024 * 1024;
constexpr char serverKey[] = "peerBoundsServer";
constexpr char serverClass[] = "[KNuvCloudIpcServerBase]";

QString socketPath()
{
    return pelo::profile::runtimePath(serverKey);
}

// A widget server of this process's own, apart from the one that the module elects.
struct OwnServer
{
    OwnServer() { EXPECT_TRUE(server.startListening(serverKey)); }

    // The ids are given in turn from 1, and no longer valid once a connection has ended.
    bool hasEnded(int connections) const
    {
        for (int id = 1; id <= connections; ++id) {
            if (helper.isSocketValid(id))
                return false;
        }
        return true;
    }

    KNuvCloudMsgHelper helper;
    KNuvCloudWidgetsIpcServer server{&helper};
};

QByteArray announcing(quint32 length)
{
    QByteArray header(4, Qt::Uninitialized);
    qToBigEndian(length, header.data());
    return header;
}

QStringList serverLines()
{
    return loggedLines().filter(serverClass);
}

bool answersATask(QLocalSocket &socket)
{
    socket.write(RawPeer::taskFrame("small", "TaskType_GetIsExistWidget", 1));
    return RawPeer::receive(socket)["IpcTask_TaskId"] == "small";
}

} // namespace

// Each connection sends 60 MiB of a frame of 64 MiB, and the rest never. The server sets aside room
// for two such frames; the others wait in their senders' sockets.
TEST(WidgetServerBounds, UnfinishedFramesOfManyPeersStayWithinTheServersBound)
{
    constexpr int connectionCount = 16;
    constexpr qint64 sentBytes = 60 * mebibyte;
    // Room for two whole frames, what each socket reads ahead, and what this process holds else.
    constexpr qint64 boundBytes = 2 * qint64(ipc::maxFrameBytes) + connectionCount * mebibyte
        + 64 * mebibyte + sanitizerKeepsFreedBytes;
    // Far longer than all of them take where nothing holds them back.
    constexpr int windowMs = 4000;
    OwnServer own;
    const MemoryWatch memory(QCoreApplication::applicationPid());

    RawSenders peers(socketPath(), connectionCount);
    qint64 largestGrowth = 0;
    const qint64 sent = peers.send(announcing(ipc::maxFrameBytes), 'A', sentBytes, windowMs, [&] {
        largestGrowth = std::max(largestGrowth, memory.growth());
    });
    RecordProperty("sentMiB", int(sent / mebibyte));
    RecordProperty("growthMiB", int(largestGrowth / mebibyte));
    EXPECT_LT(largestGrowth, boundBytes);
    EXPECT_GE(sent, 2 * sentBytes);

    // Small frames are not held back.
    QLocalSocket peer;
    peer.connectToServer(socketPath());
    ASSERT_TRUE(peer.waitForConnected());
    EXPECT_TRUE(answersATask(peer));
}

// What a peer makes come and go, or ends with a frame too large, is told as counts when the
// interval ends, here when the server does.
TEST(WidgetServerBounds, PeerThatConnectsAgainAndAgainMakesOneLineOfCounts)
{
    constexpr int connectionCount = 300;
    std::optional<OwnServer> own(std::in_place);
    const int linesBefore = serverLines().size();
    for (int index = 0; index < connectionCount - 1; ++index) {
        QLocalSocket peer;
        peer.connectToServer(socketPath());
        ASSERT_TRUE(peer.waitForConnected());
        ASSERT_TRUE(answersATask(peer));
    }
    QLocalSocket oversized;
    oversized.connectToServer(socketPath());
    ASSERT_TRUE(oversized.waitForConnected());
    oversized.write(announcing(ipc::maxFrameBytes + 1));
    ASSERT_TRUE(waitUntil([&] { return own->hasEnded(connectionCount); }));
    EXPECT_EQ(serverLines().size(), linesBefore);

    own.reset();
    const QStringList lines = serverLines().mid(linesBefore);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith("since the last count: 300 connections came, 300 ended, 1 of "
                                  "them at a frame over 67108864 bytes"))
        << lines[0].toStdString();
}
