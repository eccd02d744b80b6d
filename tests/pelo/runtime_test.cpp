#include "support/fixture.h"
#include "support/journals.h"

#include <pelo/configuration_watcher.h>
#include <pelo/dirs.h>
#include <pelo/kcc.h>
#include <pelo/process.h>

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>

using testing::ElementsAre;

using namespace pelo;

TEST(SettingsStore, KeepsTypesAndKeepsUsersApart)
{
    const QVariantMap nested{
        {"flag", false}, {"list", QVariantList{"one"}}, {"none", QVariantList()}};
    ASSERT_TRUE(kcc::flushWrite("a/map", nested));
    ASSERT_TRUE(kcc::flushWrite("a/state", "1", {"u1"}));

    EXPECT_EQ(QJsonValue::fromVariant(kcc::value("a/map")), QJsonValue::fromVariant(nested));
    EXPECT_EQ(kcc::flushRead("a/state", {}, {"u1"}), QVariant("1"));
    EXPECT_TRUE(kcc::flushRead("a/state", {}, {"u2"}).isNull());
    EXPECT_EQ(kcc::value("a/state", 7), QVariant(7));

    ASSERT_TRUE(kcc::flushRemove("a/state", {"u1"}));
    EXPECT_TRUE(kcc::flushRead("a/state", {}, {"u1"}).isNull());
}

TEST(ConfigurationWatcher, SeesEveryReplacementOfTheFile)
{
    ConfigurationWatcher watcher;
    QSignalSpy changes(&watcher, &ConfigurationWatcher::changed);
    for (int round = 1; round <= 3; ++round) {
        configureHost("round", round);
        ASSERT_TRUE(waitUntil([&] { return changes.size() == round; }));
    }
}

TEST(ProcessStart, ForeignProgramsAreNotedButNotStarted)
{
    EXPECT_TRUE(ksafe::KProcess::checkApplicationSafe(dirs::program("test_pelo")));
    EXPECT_FALSE(
        ksafe::KProcess::checkApplicationSafe(dirs::program("../../../../../../../bin/sh")));

    EXPECT_FALSE(kunsafe::KShellExecuteExW("/bin/sh", R"(/qz "a b;c" $HOME)"));
    EXPECT_EQ(profile::records("commands").value(0),
              json(R"({"program": "/bin/sh", "arguments": ["/qz", "a b;c", "$HOME"],
                       "started": false})"));
}

TEST(ProcessStart, RevealingAFileOpensItsFolderInTheFileManager)
{
    const QString manager = writeFile("manager", "#!/bin/sh\ntouch \"$1/opened\"\n");
    QFile::setPermissions(manager, QFile::ReadOwner | QFile::ExeOwner);
    configureHost("fileManager", manager);

    EXPECT_FALSE(ksafe::exploreTo(profile::path("missing.docx"), true));
    EXPECT_TRUE(ksafe::exploreTo(writeFile("my files/plan.docx"), true));
    EXPECT_TRUE(waitUntil([] { return QFile::exists(profile::path("my files/opened")); }));
}

QString writeProgram(const QString &path, QFileDevice::Permissions others = {})
{
    const QByteArray mark = "opened by " + QByteArray(path.toUtf8()).replace('/', ' ');
    const QString program = writeFile(path, "#!/bin/sh\ntouch \"$1/" + mark + "\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | others);
    return program;
}

TEST(ProcessStart, FileManagerNamedWithoutAFolderIsFoundOnThePathAndNeverInTheWorkingFolder)
{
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
    ASSERT_TRUE(waitUntil([&] { return docs.entryList(QDir::Files).size() > 1; }));
    EXPECT_THAT(docs.entryList(QDir::Files), ElementsAre("opened by tools xdg-open", "plan.docx"));
}

TEST(ProcessStart, FileManagerThatAnotherAccountMayChangeIsNotStarted)
{
    configureHost("fileManager", writeProgram("manager", QFile::WriteOther));
    EXPECT_FALSE(ksafe::exploreTo(writeFile("docs/plan.docx"), true));
    configureHost("fileManager", "no-such-file-manager");
    EXPECT_FALSE(ksafe::exploreTo(writeFile("docs/plan.docx"), true));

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
    ASSERT_TRUE(waitUntil([] { return QFile::exists(profile::path("docs/noted")); }));

    const QStringList lines = QString(readFile("docs/noted")).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    const QStringList ids = lines[0].split(' ');
    EXPECT_EQ(ids.value(0), ids.value(1));
    EXPECT_EQ(lines.mid(1), (QStringList{"/dev/null", "/dev/null", "/dev/null"}));

    const auto ourChildren = [] {
        int count = 0;
        for (const QString &id : QDir("/proc").entryList(QDir::Dirs)) {
            const QList<QByteArray> stat =
                readFile("/proc/" + id + "/stat").split(')').value(1).split(' ');
            count += stat.value(2).toLongLong() == QCoreApplication::applicationPid();
        }
        return count;
    };
    EXPECT_TRUE(waitUntil([&] { return ourChildren() == 0; }));
}
