/*
 * Runs settings, configuration watching, program starts and process lifetime against real files,
 * processes and locks. Most ProcessStart tests take one path: they write a script or a link, name
 * it as fileManager through configureHost, call ksafe::exploreTo, and read what ran from the marks
 * left in the folder that was shown. The started program is a process of its own, so its marks are
 * waited for with waitUntil. PATH, the working folder and the descriptor limit belong to the whole
 * test process, which is why tests that change them put them back.
 */
#include "support/fixture.h"
#include "support/journals.h"
#include "support/second_account.h"

#include <pelo/configuration_watcher.h>
#include <pelo/dirs.h>
#include <pelo/kcc.h>
#include <pelo/presence.h>
#include <pelo/process.h>

#include <desktop/file_lock.h>
#include <desktop/ownership.h>

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QTimer>

#include <fcntl.h>
#include <sys/resource.h>

#include <sys/stat.h>
#include <unistd.h>

using testing::ElementsAre;

using namespace pelo;

TEST(SettingsStore, KeepsTypesAndKeepsUsersApart)
{
    const QVariantMap nested{
        {"flag", false}, {"list", QVariantList{"one"}}, {"none", QVariantList()}};
    ASSERT_TRUE(kcc::flushWrite("a/map", nested));
    ASSERT_TRUE(kcc::flushWrite("a/state", "1", {"u1"}));

    // Both sides are turned into JSON, so types count: a false that came back as "false", or an
    // empty list that came back as null, would differ.
    EXPECT_EQ(QJsonValue::fromVariant(kcc::value("a/map")), QJsonValue::fromVariant(nested));
    EXPECT_EQ(kcc::flushRead("a/state", {}, {"u1"}), QVariant("1"));
    EXPECT_TRUE(kcc::flushRead("a/state", {}, {"u2"}).isNull());
    // The value was stored for u1 alone, so a read that names no user gets the fallback 7 and not
    // "1".
    EXPECT_EQ(kcc::value("a/state", 7), QVariant(7));

    ASSERT_TRUE(kcc::flushRemove("a/state", {"u1"}));
    EXPECT_TRUE(kcc::flushRead("a/state", {}, {"u1"}).isNull());
}

TEST(ConfigurationWatcher, SeesEveryReplacementOfTheFile)
{
    ConfigurationWatcher watcher;
    QSignalSpy changes(&watcher, &ConfigurationWatcher::changed);
    // Each round waits for its own signal before the next write, so that two writes cannot merge
    // into one. A watcher that lost the file at its first replacement would stay at 1 and fail in
    // round 2.
    for (int round = 1; round <= 3; ++round) {
        configureHost("round", round);
        ASSERT_TRUE(waitUntil([&] { return changes.size() == round; }));
    }
}

TEST(ProcessStart, ForeignProgramsAreNotedButNotStarted)
{
    EXPECT_TRUE(ksafe::KProcess::checkApplicationSafe(dirs::program("test_pelo")));
    // The name climbs by .. to a shell, which a look at the beginning of the path alone would not
    // notice.
    EXPECT_FALSE(
        ksafe::KProcess::checkApplicationSafe(dirs::program("../../../../../../../bin/sh")));

    // The quotes hold a b;c together as one argument, while $HOME stays as written: the line is
    // split into arguments, but no shell expands it.
    EXPECT_FALSE(kunsafe::KShellExecuteExW("/bin/sh", R"(/qz "a b;c" $HOME)"));
    EXPECT_EQ(profile::records("commands").value(0),
              json(R"({"program": "/bin/sh", "arguments": ["/qz", "a b;c", "$HOME"],
                       "started": false})"));
}

TEST(ProcessStart, RevealingAFileOpensItsFolderInTheFileManager)
{
    // The mark goes into the folder passed as the first argument, so it shows both that the script
    // ran and what it was given.
    const QString manager = writeFile("manager", "#!/bin/sh\ntouch \"$1/opened\"\n");
    QFile::setPermissions(manager, QFile::ReadOwner | QFile::ExeOwner);
    configureHost("fileManager", manager);

    EXPECT_FALSE(ksafe::exploreTo(profile::path("missing.docx"), true));
    // The space in the folder's name matters: were the path split there, $1 would end in "my" and
    // the mark would not appear in the folder.
    EXPECT_TRUE(ksafe::exploreTo(writeFile("my files/plan.docx"), true));
    EXPECT_TRUE(waitUntil([] { return QFile::exists(profile::path("my files/opened")); }));
}

// Writes a script whose mark carries its own path, so that a test can tell which of several
// programs ran: tools/xdg-open leaves "opened by tools xdg-open". Slashes become spaces because a
// file name cannot hold them. The owner may read and run the script; others adds further
// permissions.
QString writeProgram(const QString &path, QFileDevice::Permissions others = {})
{
    const QByteArray mark = "opened by " + QByteArray(path.toUtf8()).replace('/', ' ');
    const QString program = writeFile(path, "#!/bin/sh\ntouch \"$1/" + mark + "\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | others);
    return program;
}

TEST(ProcessStart, FileManagerNamedWithoutAFolderIsFoundOnThePathAndNeverInTheWorkingFolder)
{
    // The decoy: this folder becomes the working folder below, and the mark would read "opened by
    // shared xdg-open".
    writeProgram("shared/xdg-open");
    const QString onPath = QFileInfo(writeProgram("tools/xdg-open")).path();
    const QByteArray searchPath = qgetenv("PATH");
    const QString folder = QDir::currentPath();
    // An empty entry stands for the working folder where a shell looks a name up.
    qputenv("PATH", QFile::encodeName(":" + onPath + ":/usr/bin:/bin"));
    ASSERT_TRUE(QDir::setCurrent(profile::path("shared")));
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", searchPath);
        QDir::setCurrent(folder);
    });
    configureHost("fileManager", "xdg-open");

    ASSERT_TRUE(ksafe::exploreTo(writeFile("docs/plan.docx"), true));
    const QDir docs(profile::path("docs"));
    // plan.docx is there from the start, so a second file means that some program has left its
    // mark.
    ASSERT_TRUE(waitUntil([&] { return docs.entryList(QDir::Files).size() > 1; }));
    EXPECT_THAT(docs.entryList(QDir::Files), ElementsAre("opened by tools xdg-open", "plan.docx"));
}

TEST(ProcessStart, FileManagerThatAnotherAccountMayChangeIsNotStarted)
{
    // Whoever may write the script chooses what runs as the user, so the write permission for
    // others is enough for a refusal, even though nothing was changed.
    configureHost("fileManager", writeProgram("manager", QFile::WriteOther));
    EXPECT_FALSE(ksafe::exploreTo(writeFile("docs/plan.docx"), true));
    configureHost("fileManager", "no-such-file-manager");
    EXPECT_FALSE(ksafe::exploreTo(writeFile("docs/plan.docx"), true));

    // One line for each refused call, in the order of the calls. The first names the resolved path
    // of the file, the second the name as configured, as there is no file to resolve.
    EXPECT_THAT(loggedLines("pelo").filter("file manager"),
                ElementsAre("the file manager "
                                + QFileInfo(profile::path("manager")).canonicalFilePath()
                                + " is not started: another account may have changed it",
                            "the file manager no-such-file-manager is not found"));
    EXPECT_FALSE(QFile::exists(profile::path("docs/opened by manager")));
}

TEST(ProcessStart, ProgramRunsInASessionOfItsOwnOnTheNullDeviceAndLeavesNoZombie)
{
    // It notes its process and session ids and where its standard streams go.
    const QString manager = writeFile("manager", R"(#!/bin/sh
streams=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)
{ cut -d' ' -f1,6 /proc/$$/stat; echo "$streams"; } >"$1/x"
mv "$1/x" "$1/noted"
)");
    QFile::setPermissions(manager, QFile::ReadOwner | QFile::ExeOwner);
    configureHost("fileManager", manager);
    ASSERT_TRUE(ksafe::exploreTo(writeFile("docs/plan.docx"), true));
    // The script writes to x and renames it when done, so once noted exists its content is
    // complete.
    ASSERT_TRUE(waitUntil([] { return QFile::exists(profile::path("docs/noted")); }));

    const QStringList lines = QString(readFile("docs/noted")).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    const QStringList ids = lines[0].split(' ');
    // These are fields 1 and 6 of the process's stat, its process id and its session id. They are
    // equal only for the leader of a session.
    EXPECT_EQ(ids.value(0), ids.value(1));
    EXPECT_EQ(lines.mid(1), (QStringList{"/dev/null", "/dev/null", "/dev/null"}));

    const auto ourChildren = [] {
        int count = 0;
        for (const QString &id : QDir("/proc").entryList(QDir::Dirs)) {
            // The command name stands in parentheses and may hold spaces, so the fields are
            // counted from behind it. In "12 (my tool) S 34 ..." the part after the parenthesis
            // splits into an empty piece, S and 34, which puts the parent's id at index 2.
            const QList<QByteArray> stat =
                readFile("/proc/" + id + "/stat").split(')').value(1).split(' ');
            count += stat.value(2).toLongLong() == QCoreApplication::applicationPid();
        }
        return count;
    };
    // A child that has ended stays in /proc under its parent until it is waited for, so the count
    // reaches 0 only when the program is no longer left as a zombie.
    EXPECT_TRUE(waitUntil([&] { return ourChildren() == 0; }));
}

// Makes a folder with exactly these permissions, which the umask cannot narrow.
QString makeFolder(const QString &path, mode_t mode)
{
    const QString folder = profile::path(path);
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), mode), 0);
    return folder;
}

// The program is root's; where another account put the name that leads to it, that account chose
// what runs as the user. rmdir takes away the empty folder that it is asked to show.
TEST(ProcessStart, FileManagerReachedThroughALinkThatAnotherAccountCouldHavePutIsNotStarted)
{
    const SecondAccount other;
    const QString program = QFileInfo("/bin/rmdir").canonicalFilePath();
    // Checked first, so that a refusal below comes from the links and not from the program they
    // lead to.
    ASSERT_TRUE(desktop::isBeyondOthersReach(program));
    // In a folder with mode 0777 anyone may replace a link, whoever owns it. The sticky bit of
    // 01777 leaves that to the owner of the link or of the folder and to root, so there the link's
    // owner decides: the user's own is followed, another account's is not.
    const struct
    {
        const char *name;
        mode_t folderMode;
        bool isOthers;
        // Puts a second link, in a folder of mode 0777, between the link on the PATH and the
        // program. The first link and the program would both pass, so the case fails unless the
        // links between them are looked at too.
        bool isThroughSharedLink;
        bool isStarted;
    } cases[] = {
        {"in a folder that anyone may write", 0777, false, false, false},
        {"another account's, in a sticky folder", 01777, true, false, false},
        {"the user's own, leading to a link in a folder that anyone may write", 0755, false, true,
         false},
        {"the user's own, in a sticky folder", 01777, false, false, true},
        {"the user's own, in a folder of the user's", 0755, false, false, true},
    };
    const QByteArray searchPath = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", searchPath); });
    configureHost("fileManager", "nuv-fm");
    int number = 0;
    for (const auto &[name, folderMode, isOthers, isThroughSharedLink, isStarted] : cases) {
        SCOPED_TRACE(name);
        // Without a second account there is nobody to give the link to, so this case is left out
        // and the others still run.
        if (isOthers && !other.isThere())
            continue;
        const QString folder = makeFolder(QString("path-%1").arg(++number), folderMode);
        QString target = program;
        if (isThroughSharedLink) {
            target = makeFolder(QString("shared-%1").arg(number), 0777) + "/nuv-fm";
            ASSERT_TRUE(QFile::link(program, target));
        }
        const QString link = folder + "/nuv-fm";
        ASSERT_TRUE(QFile::link(target, link));
        if (isOthers) {
            // lchown changes the link itself, where chown would follow it and change the owner of
            // the program.
            ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), other.userId(), 0), 0);
        }
        qputenv("PATH", QFile::encodeName(folder + ":/usr/bin:/bin"));
        const QString shown = makeFolder(QString("shown-%1").arg(number), 0755);
        // The log grows from case to case, so each case compares it with what was there before its
        // own call.
        const QStringList linesBefore = loggedLines("pelo");

        EXPECT_EQ(ksafe::exploreTo(shown, true), isStarted);
        if (isStarted) {
            // The folder is empty, so rmdir can remove it; its disappearance is the sign that the
            // program ran.
            EXPECT_TRUE(waitUntil([&] { return !QFileInfo::exists(shown); }));
            EXPECT_EQ(loggedLines("pelo"), linesBefore);
        } else {
            // The line names the program at the end of the links, not the link that led to the
            // refusal.
            EXPECT_EQ(loggedLines("pelo"),
                      linesBefore
                          + QStringList("the file manager " + program
                                        + " is not started: another account may have changed it"));
        }
    }
}

// The file manager runs a helper of its own by name, as xdg-open does, where another account may
// have left one of the same name.
TEST(ProcessStart, ProgramThatTheHostStartsRunsInTheHomeFolderAndNeverFindsAHelperPutByOthers)
{
    // The mark tells the helpers apart: "ran trusted" or "ran planted" appears in the folder that
    // the manager passes on as its first argument.
    const auto writeHelper = [](const QString &folder, const QByteArray &mark) {
        const QString helper =
            writeFile(folder + "/nuv-helper", "#!/bin/sh\ntouch \"$1/ran " + mark + "\"\n");
        QFile::setPermissions(helper, QFile::ReadOwner | QFile::ExeOwner | QFile::ExeOther);
    };
    // The script touches done last, after the helper has returned, so when done exists the other
    // marks are complete.
    const QString manager = writeFile("manager",
                                      "#!/bin/sh\npwd >\"$1/working folder\"\nnuv-helper \"$1\"\n"
                                      "touch \"$1/done\"\n");
    QFile::setPermissions(manager, QFile::ReadOwner | QFile::ExeOwner);
    configureHost("fileManager", manager);
    const QString trusted = makeFolder("trusted", 0755);
    writeHelper(trusted, "trusted");
    const QString working = makeFolder("working", 0777);
    writeHelper(working, "planted");
    // For the case of the relative entry: from the working folder, tools leads here.
    writeHelper(working + "/tools", "planted");
    const QString shared = makeFolder("shared", 0777);
    writeHelper(shared, "planted");
    const QString sticky = makeFolder("sticky", 01777);
    writeHelper(sticky, "planted");

    const struct
    {
        const char *name;
        QString entry;
    } cases[] = {
        {"an empty entry", ""},
        {"the working folder", "."},
        {"a relative folder", "tools"},
        {"a folder that anyone may write", shared},
        {"a sticky folder that anyone may write", sticky},
    };
    const QByteArray searchPath = qgetenv("PATH");
    const QString folder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working));
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", searchPath);
        QDir::setCurrent(folder);
    });
    int number = 0;
    for (const auto &[name, entry] : cases) {
        SCOPED_TRACE(name);
        // The entry under test comes before the trusted folder, so a plain lookup would meet the
        // planted helper first. The trusted helper runs only if the program gets a PATH without
        // that entry.
        qputenv("PATH", QFile::encodeName(entry + ':' + trusted + ":/usr/bin:/bin"));
        const QString shown = makeFolder(QString("shown-%1").arg(++number), 0755);

        ASSERT_TRUE(ksafe::exploreTo(shown, true));
        ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(shown + "/done"); }));
        // The whole list is compared, so a planted helper would show as "ran planted", and a
        // helper that was not found would leave "ran trusted" out.
        EXPECT_THAT(QDir(shown).entryList(QDir::Files),
                    ElementsAre("done", "ran trusted", "working folder"));
        EXPECT_EQ(readFile(shown + "/working folder").trimmed(),
                  QFile::encodeName(QDir(QDir::homePath()).canonicalPath()));
    }
}

// A background process that has run out of descriptors cannot open the hosts' lock, which tells
// nothing of the hosts: it serves on, and ends once they have gone.
TEST(Presence, BackgroundProcessOutOfDescriptorsEndsOnlyWithTheLastHost)
{
    // The lock that hosts share; as another open file, this one counts as a host.
    auto host = std::make_unique<desktop::FileLock>(profile::runtimePath("hosts.lock"));
    ASSERT_TRUE(host->tryLock(desktop::FileLock::Shared));
    pelo::quitWithLastHost();

    rlimit limit = {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit before = limit;
    // A low soft limit keeps the loop below short. The hard limit stays as it was, so the old soft
    // limit can be set again afterwards.
    limit.rlim_cur = 256;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    std::vector<int> taken;
    // Opens until it is refused, which leaves the process no descriptor for opening the lock.
    for (int descriptor; (descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        taken.push_back(descriptor);
    // Tells the two ends of the event loop apart: 7 when the timer ended it, 0 when the process
    // quit by itself.
    const int stillRunning = 7;
    QTimer::singleShot(1000, [] { QCoreApplication::exit(stillRunning); });
    EXPECT_EQ(QCoreApplication::exec(), stillRunning);
    for (const int descriptor : taken)
        ::close(descriptor);
    ::setrlimit(RLIMIT_NOFILE, &before);
    // However often the look for hosts failed in that second, it is logged once.
    EXPECT_EQ(loggedLines(QCoreApplication::applicationName())
                  .filter("cannot look for the profile's hosts")
                  .size(),
              1);

    // Gives up the last shared lock. Descriptors are free again, so the process can now find out
    // that no host is left; the timer only turns endless waiting into a failure.
    host.reset();
    QTimer::singleShot(10000, [] { QCoreApplication::exit(stillRunning); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}
