#include "support/fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>

#include <sys/stat.h>

namespace {

constexpr char sessionId[] = "sid-5e1c7a0b93d4f2";

QStringList reachableByOthers(const QString &folder)
{
    QStringList found;
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        struct stat status = {};
        ::lstat(QFile::encodeName(entry.filePath()).constData(), &status);
        const mode_t expected = entry.isDir() ? 0700 : 0600;
        if ((status.st_mode & 07777) != expected)
            found << QString("%1 %2").arg(status.st_mode & 07777, 0, 8).arg(entry.filePath());
    }
    return found;
}

// A folder that the user or an installer makes is open to everyone, and umask 022 is the usual.
TEST(ProfilePrivacy, EveryFileWrittenInAProfileThatOthersCanEnterIsTheUsersAlone)
{
    const QString folder = QDir(pelo::profile::path("..")).absoluteFilePath("made-by-hand");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                          | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::ExeOther));
    const mode_t usual = ::umask(022);
    // Written before files were made private.
    writeFile(folder + "/host.json",
              QByteArray(R"({"account": {"sessionId": ")") + sessionId
                  + R"("}, "pageServer": {"recordRequests": true},
                                             "syncService": {"recordRequests": true}})");
    writeFile(folder + "/pages.jsonl", "{}\n");

    QProcess share;
    share.start(programPath("nuvhost"),
                {"--profile", folder, "share", writeFile("documents/plan.docx"), "--unattended",
                 pelo::profile::path("share.png")});
    ASSERT_TRUE(waitUntil([&] { return share.state() == QProcess::NotRunning; }, 120000));
    ::umask(usual);
    EXPECT_EQ(share.exitCode(), 0) << share.readAllStandardError().toStdString();

    EXPECT_THAT(reachableByOthers(folder), testing::IsEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder + "/settings"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/server/state.json"));
    const QString log = readFile(folder + "/log.jsonl");
    EXPECT_EQ(log.count(folder + "/host.json was open to other users"), 1);
    EXPECT_EQ(log.count(folder + "/pages.jsonl was open to other users"), 1);
}

} // namespace
