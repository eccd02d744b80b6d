/*
 * Checks how the service process starts, ends and survives trouble: malformed frames, a second
 * launch, a kill, unusable stored state and a client that stops reading. The tests act from
 * outside, through the local socket, lock files, exit codes and the state file, and mostly finish
 * by checking that the service still answers or that files are unchanged.
 */
#include "support/sync_service.h"

#include <desktop/file_lock.h>

#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using pelo::profile::runtimePath;

namespace {

// A connection of a peer that has frozen: the kernel holds what it is sent, and nothing reads it.
class FrozenPeer
{
public:
    FrozenPeer()
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(runtimePath(nuv::zeph::socketName));
        // Cuts a path too long for the address and keeps it terminated; the connection then fails
        // and isConnected() tells the test.
        qstrncpy(address.sun_path, path.constData(), sizeof(address.sun_path));
        m_descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        m_isConnected =
            ::connect(m_descriptor, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    }
    ~FrozenPeer() { ::close(m_descriptor); }

    bool isConnected() const { return m_isConnected; }

    // Thaws, and reads what is there: whether the service had closed the connection.
    bool thawsClosed() const
    {
        char buffer[64 * 1024];
        for (;;) {
            // Without waiting, an open but empty connection gives EAGAIN instead of blocking.
            // Bytes already queued come out first, so the loop must drain them before it can see
            // the end; another error, such as a reset, also counts as closed.
            const ssize_t got = ::recv(m_descriptor, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (got <= 0)
                // Nothing more for now means that the service still keeps the connection.
                return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }

private:
    int m_descriptor = -1;
    bool m_isConnected = false;
};

} // namespace

TEST(SyncProcess, MalformedFrameEndsOnlyThatConnection)
{
    SyncService service;
    const QString socketPath = runtimePath(nuv::zeph::socketName);
    EXPECT_FALSE(QFile::permissions(socketPath) & (QFile::WriteGroup | QFile::WriteOther));

    for (const char *frame : {"ffffffff", "00000002abcd", "000000070b00017fffffff"}) {
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        ASSERT_TRUE(socket.waitForConnected());
        socket.write(QByteArray::fromHex(frame));
        EXPECT_TRUE(waitUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; }));
    }
    EXPECT_EQ(service.call("getUserIdentityInfo", {})["verify_result"], "1");
}

TEST(SyncProcess, RunsOnceAndEndsWithTheLastHost)
{
    // Held shared, this lock stands for a running host; the optional lets the test release it
    // midway.
    std::optional<desktop::FileLock> host(runtimePath("hosts.lock"));
    ASSERT_TRUE(host->lock(desktop::FileLock::Shared));
    QProcess first;
    first.start(programPath("nuvsyncd"), QStringList());
    // The second launch must come after the first holds its lock, or either of them might be the
    // one that stays.
    ASSERT_TRUE(waitUntil(
        [] { return desktop::FileLock::isHeld(runtimePath(nuv::zeph::runningLockName)); }));

    EXPECT_EQ(QProcess::execute(programPath("nuvsyncd"), QStringList()), 0);
    EXPECT_FALSE(first.waitForFinished(300));
    host.reset();
    ASSERT_TRUE(first.waitForFinished());
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
}

TEST(SyncProcess, LinksSurviveAKillAndABrokenStateIsLeftAlone)
{
    SyncService service;
    const QString id = service.addFile({{"collaborators", QJsonArray{QJsonObject{{"id", "5"}}}}});
    service.call("operationShareLinkV5", {{"fileId", id}, {"permission", "write"}});
    const QJsonObject before = service.file(id);
    ASSERT_EQ(before["link"]["permission"], "write");

    // A kill leaves no chance to save on the way out, so the link must already be on disk.
    service.kill();
    service.start();
    EXPECT_EQ(service.file(id), before);
    // The restarted service must not hand out an id that a stored file already has.
    EXPECT_NE(service.addFile(), id);

    service.kill();
    writeFile("server/state.json", "{broken");
    EXPECT_EQ(QProcess::execute(programPath("nuvsyncd"), QStringList()), 1);
    EXPECT_EQ(readFile("server/state.json"), "{broken");

    // Records of someone else's, put in its place as a link, are not taken for the cloud's.
    const QByteArray forged = readFile(writeFile("elsewhere/state.json", "{}"));
    // QFile::link does not replace an existing file, so the broken state has to go first.
    ASSERT_TRUE(QFile::remove(pelo::profile::path("server/state.json")));
    ASSERT_TRUE(QFile::link(pelo::profile::path("elsewhere/state.json"),
                            pelo::profile::path("server/state.json")));
    QProcess linked;
    linked.start(programPath("nuvsyncd"), QStringList());
    // A service that accepted the link would keep running, so the wait is bounded and the process
    // killed, which makes the test fail rather than hang.
    const bool hasEnded = linked.waitForFinished(30000);
    if (!hasEnded) {
        linked.kill();
        linked.waitForFinished();
    }
    EXPECT_TRUE(hasEnded);
    EXPECT_EQ(linked.exitCode(), 1);
    EXPECT_EQ(readFile("elsewhere/state.json"), forged);
}

TEST(SyncProcess, PeerThatStopsReadingIsDroppedRatherThanHavingEverythingKept)
{
    constexpr qint64 mebibyte = 1024 * 1024;
    constexpr int pushes = 100;
    SyncService service;
    const FrozenPeer peer;
    ASSERT_TRUE(peer.isConnected());

    // One mebibyte becomes 1,398,104 characters of base64, so 100 pushes come to about 140 MB, far
    // more than a socket buffer normally holds for a peer that reads nothing.
    const QString ballast = QByteArray(mebibyte, 'x').toBase64();
    for (int index = 0; index < pushes; ++index)
        service.call("control.push", {{"name", "ballast"}, {"payload", ballast}});
    EXPECT_EQ(service.call("getUserIdentityInfo", {})["verify_result"], "1");

    EXPECT_TRUE(peer.thawsClosed());
    const QList<QJsonObject> log = pelo::profile::records("log");
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QJsonObject &line) {
        return line["text"].toString().startsWith("dropped a client that left ");
    }));
}
