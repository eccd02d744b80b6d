#include "support/sync_service.h"

#include <desktop/file_lock.h>

#include <QLocalSocket>

using pelo::profile::runtimePath;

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
    std::optional<desktop::FileLock> host(runtimePath("hosts.lock"));
    ASSERT_TRUE(host->lock(desktop::FileLock::Shared));
    QProcess first;
    first.start(programPath("nuvsyncd"), QStringList());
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

    service.kill();
    service.start();
    EXPECT_EQ(service.file(id), before);
    EXPECT_NE(service.addFile(), id);

    service.kill();
    writeFile("server/state.json", "{broken");
    EXPECT_EQ(QProcess::execute(programPath("nuvsyncd"), QStringList()), 1);
    EXPECT_EQ(readFile("server/state.json"), "{broken");
}
