#include "support/fixture.h"
#include "support/second_account.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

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

mode_t modeOf(const QString &path)
{
    struct stat status = {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

QStringList writableByOthers(const QString &folder)
{
    QStringList found;
    QDirIterator entries(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        if (modeOf(entry) & (S_IWGRP | S_IWOTH))
            found << QString("%1 %2").arg(modeOf(entry), 0, 8).arg(entry);
    }
    return found;
}

// A folder that another account may enter, as homes often are, and that the user owns.
std::unique_ptr<QTemporaryDir> makeFolderOthersMayEnter(const char *pattern, mode_t mode = 0755)
{
    auto folder = std::make_unique<QTemporaryDir>(QString("/tmp/") + pattern);
    EXPECT_EQ(::chmod(QFile::encodeName(folder->path()).constData(), mode), 0);
    return folder;
}

// Whether a process of this account still runs with the given home: the page server and the sync
// service that a host starts outlive it a moment, and write in its profile until they go.
bool anythingRunsWithHome(const QString &home)
{
    const QByteArray entry = '\0' + QFile::encodeName("HOME=" + home) + '\0';
    for (const QString &process : QDir("/proc").entryList(QDir::Dirs)) {
        if (process.toUInt() != 0
            && ('\0' + readFile("/proc/" + process + "/environ")).contains(entry))
            return true;
    }
    return false;
}

// Starts `nuvhost serve` with its input closed, so that it ends once it is ready, and waits for it
// and for what it started.
void serveOnce(QProcess &host, const QStringList &options, const QProcessEnvironment &environment)
{
    host.setProcessEnvironment(environment);
    host.start(programPath("nuvhost"), options + QStringList{"serve"});
    host.closeWriteChannel();
    ASSERT_TRUE(waitUntil([&] { return host.state() == QProcess::NotRunning; }, 120000));
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    EXPECT_EQ(host.readAllStandardOutput(), "{\"event\":\"ready\"}\n");
    EXPECT_TRUE(waitUntil([&] { return !anythingRunsWithHome(environment.value("HOME")); }, 60000));
}

// While the first run makes the default profile, another account tries again and again to create
// its host.json, as a file that it keeps open and can rewrite later.
TEST(ProfilePrivacy, FirstRunUnderAnOpenUmaskLeavesNoRaceToWinAndNoFolderThatOthersCanWrite)
{
    const SecondAccount other;
    if (!other.isThere())
        GTEST_SKIP() << other.whyNot().toStdString();
    const auto home = makeFolderOthersMayEnter("nuvhomeXXXXXX");
    const QString profile = home->filePath(".local/share/nuvhost");
    QProcess racer;
    racer.start(other.program(),
                other.arguments("sh",
                                {"-c", R"(set -C; until : >"$0" 2>/dev/null; do :; done; echo won)",
                                 profile + "/host.json"}));
    ASSERT_TRUE(racer.waitForStarted());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home->path());
    environment.remove("NUV_PROFILE");
    QProcess host;
    const mode_t usual = ::umask(0);
    serveOnce(host, {}, environment);
    ::umask(usual);
    racer.kill();
    racer.waitForFinished();

    EXPECT_EQ(racer.readAllStandardOutput(), "");
    struct stat status = {};
    ASSERT_EQ(::lstat(QFile::encodeName(profile + "/host.json").constData(), &status), 0);
    EXPECT_EQ(status.st_uid, ::geteuid());
    for (const QString &folder :
         {home->filePath(".local"), home->filePath(".local/share"), profile})
        EXPECT_EQ(modeOf(folder), 0700u) << folder.toStdString();
    EXPECT_THAT(writableByOthers(home->path()), testing::IsEmpty());
}

// An earlier release made private only the files that it opened, and left the rest as the umask
// had it.
TEST(ProfilePrivacy, ProfileThatAnEarlierReleaseLeftReadableIsMadeTheUsersAloneOnceWithOneLine)
{
    const QString folder = QDir(pelo::profile::path("..")).absoluteFilePath("earlier");
    const mode_t usual = ::umask(022);
    for (const char *name : {"server/content/1001", "cloud/100/cache/1001/plan.docx", "store.json",
                             "events.jsonl", "windows.jsonl", "log.jsonl"}) {
        writeFile(folder + '/' + name, "{}\n");
    }
    writeFile(folder + "/host.json", "{}");
    ASSERT_TRUE(QFile::setPermissions(folder + "/host.json", QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_EQ(modeOf(folder + "/server/content/1001"), 0644u);
    ASSERT_EQ(modeOf(folder), 0755u);

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        QProcess host;
        serveOnce(host, {"--profile", folder}, QProcessEnvironment::systemEnvironment());
    }
    ::umask(usual);

    EXPECT_THAT(reachableByOthers(folder), testing::IsEmpty());
    EXPECT_EQ(modeOf(folder), 0755u);
    const QString log = readFile(folder + "/log.jsonl");
    EXPECT_EQ(log.count("open to other users"), 1) << log.toStdString();
    EXPECT_EQ(log.count(" files and folders of the profile " + folder
                        + " were open to other users; now only their owner may read them"),
              1);
}

// Without $XDG_RUNTIME_DIR, the sockets' usual place is in the temporary folder, where any account
// may make that name first.
TEST(ProfilePrivacy, HostStartsWhereAnotherAccountHasTakenTheUsualPlaceOfItsSockets)
{
    const SecondAccount other;
    if (!other.isThere())
        GTEST_SKIP() << other.whyNot().toStdString();
    const struct
    {
        const char *name;
        const char *command;
        bool isOthers;
        mode_t temporaryMode = 01777;
    } cases[] = {
        {"a folder of another account's", R"(mkdir -m 700 "$0")", true},
        {"a folder of another account's that anyone may write", R"(mkdir -m 777 "$0")", true},
        {"a link to a folder of another account's",
         R"(mkdir -m 700 "$0.theirs" && ln -s "$0.theirs" "$0")", true},
        {"a link to a folder of the user's", R"(ln -s "$1" "$0")", true},
        {"a plain file", R"(: >"$0")", true},
        {"a folder of the user's own that others may enter", R"(mkdir -m 755 "$0")", false},
        // Anyone may rename the user's folder there, and put another in its place.
        {"a folder of the user's own in a folder that anyone may write", R"(mkdir -m 700 "$0")",
         false, 0777},
    };
    for (const auto &[name, command, isOthers, temporaryMode] : cases) {
        SCOPED_TRACE(name);
        const auto temporary = makeFolderOthersMayEnter("nuvtmpXXXXXX", temporaryMode);
        const auto home = makeFolderOthersMayEnter("nuvhomeXXXXXX");
        const QString usual = temporary->filePath("nuv-" + QString::number(::geteuid()));
        const QString fallback = home->filePath(".nuv-" + QString::number(::geteuid()));
        const QStringList arguments{"-c", command, usual, home->path()};
        QProcess maker;
        if (isOthers)
            maker.start(other.program(), other.arguments("sh", arguments));
        else
            maker.start("sh", arguments);
        ASSERT_TRUE(maker.waitForFinished());
        ASSERT_EQ(maker.exitCode(), 0);
        const bool isReplaceable = !(temporaryMode & S_ISVTX);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("XDG_RUNTIME_DIR");
        environment.insert("TMPDIR", temporary->path());
        environment.insert("HOME", home->path());
        QProcess host;
        serveOnce(host, {"--profile", home->filePath("profile")}, environment);

        const QStringList lines =
            QString(readFile(home->filePath("profile/log.jsonl"))).split('\n').filter(usual);
        const QString sockets = isOthers || isReplaceable ? fallback : usual;
        const QString expected = isReplaceable
            ? "the sockets are in " + fallback + ": other accounts may replace " + usual
            : isOthers ? "the sockets are in " + fallback + ": " + usual
                + " is not a folder of this user's own"
                       : usual + " was open to other users; now only its owner may enter it";
        EXPECT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_THAT(lines.value(0).toStdString(), testing::HasSubstr(expected.toStdString()));
        EXPECT_EQ(modeOf(sockets), 0700u);
        EXPECT_FALSE(QDir(sockets).isEmpty());
    }
}

} // namespace
