#include "core/stored_settings.h"
#include "settings_peer/peer.h"
#include "support/fixture.h"
#include "support/full_disk.h"
#include "support/journals.h"

#include <desktop/file_lock.h>
#include <pelo/profile.h>
#include <pelo/settings.h>

#include <QDate>
#include <QDir>
#include <QLockFile>
#include <QRegularExpression>

using namespace KCloudModuleUtil;

namespace {

QStringList filesBesideSettings()
{
    return QDir(QFileInfo(pelo::KNUVCloudSettings().fileName()).path()).entryList(QDir::Files);
}

} // namespace

// The disk has room for the log's lines, and for no settings file as large as those written here.
TEST(StoredSettings, ChangeThatCannotBeStoredKeepsTheOldFile)
{
    const QString longText(3000, 'x');
    {
        pelo::KNUVCloudSettings settings;
        settings.setValue("usercenter/100/share/checkedShare", "true");
        settings.setValue("usercenter/note", longText);
        ASSERT_TRUE(storeSettings(settings));
    }
    constexpr qint64 room = 2000;
    ASSERT_LT(QFileInfo(pelo::profile::path("log.jsonl")).size(), room / 2);

    pelo::KNUVCloudSettings cloud;
    pelo::KPluginsSettings plugins;
    ASSERT_FALSE(QFileInfo::exists(plugins.fileName()));
    // Qt sees for itself that a write larger than its buffer failed.
    QSettings large(pelo::organizationName, "Large");
    large.setValue("usercenter/note", QString(20000, 'x'));
    ASSERT_TRUE(storeSettings(large));
    const struct
    {
        const char *name;
        QSettings &settings;
    } cases[] = {
        {"replacing a file", cloud},
        {"replacing a file larger than Qt's buffer", large},
        {"the first write", plugins},
    };
    for (const auto &[name, settings] : cases) {
        SCOPED_TRACE(name);
        const QByteArray old = readFile(settings.fileName());
        const bool existed = QFileInfo::exists(settings.fileName());
        {
            const FullDisk disk({}, FullDisk::AlsoThisProcess, room);
            settings.setValue("usercenter/100/share/checkedShare", "false");
            settings.setValue("knuvcloudmodule/note", longText);
            EXPECT_FALSE(storeSettings(settings));
        }
        EXPECT_EQ(readFile(settings.fileName()), old);
        EXPECT_EQ(QFileInfo::exists(settings.fileName()), existed);
        EXPECT_THAT(loggedLines().join('\n').toStdString(),
                    testing::HasSubstr(QString("the settings file %1 could not be stored")
                                           .arg(settings.fileName())
                                           .toStdString()));
    }
    EXPECT_EQ(filesBesideSettings(), QStringList({"Large.conf", "NUVCloud.conf"}));
    EXPECT_EQ(SettingsPeer().ask("setting NUVCloud usercenter/100/share/checkedShare"), "true");
}

TEST(StoredSettings, ChangeIsReadBackByAnotherProcessAndTheGroupStays)
{
    pelo::KPluginsSettings settings;
    settings.beginGroup("knuvcloudmodule/cooperateinfo");
    const QString group = settings.group();
    const QVariantMap values = {
        {"flag", true},
        {"count", 5},
        {"date", QDate(2026, 12, 29)},
        {"one", QStringList({"a"})},
        {"two", QStringList({"a", "b"})},
        {"none", QStringList()},
        {"bytes", QByteArray("\x01\x02", 2)},
        {"text", "with, comma = and ; semicolon"},
    };
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), *it);
    EXPECT_TRUE(storeSettings(settings));
    EXPECT_EQ(settings.group(), group);

    settings.setValue("count", 6);
    EXPECT_TRUE(storeSettings(settings));
    SettingsPeer other;
    EXPECT_EQ(other.ask("setting Radare " + group + "/count"), "6");
    EXPECT_EQ(other.ask("setting Radare " + group + "/date"), "2026-12-29");
    EXPECT_EQ(other.ask("setting Radare " + group + "/text"), "with, comma = and ; semicolon");
    EXPECT_EQ(filesBesideSettings(), QStringList({"NUVCloud.conf", "Radare.conf"}));
    EXPECT_TRUE(loggedLines().filter("settings file").isEmpty());
}

// Each process reads back a file that another may have written meanwhile.
TEST(StoredSettings, ProcessesStoringAtOnceLoseNothing)
{
    constexpr int count = 40;
    SettingsPeer other;
    other.send(QString("storeSettings NUVCloud other/ %1").arg(count));
    pelo::KNUVCloudSettings settings;
    bool stored = true;
    for (int number = 0; number < count; ++number) {
        settings.setValue("this/" + QString::number(number), number);
        stored = storeSettings(settings) && stored;
    }
    EXPECT_TRUE(stored);
    EXPECT_EQ(other.answer(), "true");

    const QSettings file(settings.fileName(), settings.format());
    for (int number = 0; number < count; ++number) {
        EXPECT_EQ(file.value("this/" + QString::number(number)), QString::number(number));
        EXPECT_EQ(file.value("other/" + QString::number(number)), QString::number(number));
    }
    EXPECT_TRUE(loggedLines().filter("could not be stored").isEmpty());
}

// A store holds the old file under a second name until it knows that the new one is whole.
TEST(StoredSettings, NamesLeftByProcessesKilledInsideAStoreGoWithTheNextStore)
{
    pelo::KPluginsSettings settings;
    settings.setValue("knuvcloudmodule/note", "first");
    ASSERT_TRUE(storeSettings(settings));
    const QString path = settings.fileName();
    const auto namesOf = [](qint64 processId) {
        return filesBesideSettings().filter(
            QRegularExpression(QString("-%1-\\d+$").arg(processId)));
    };

    constexpr int kills = 3;
    qint64 killed = 0;
    for (int kill = 0; kill < kills; ++kill) {
        // Qt's own lock of the file holds the other store up after it has kept the old file.
        QLockFile qtLock(path + ".lock");
        ASSERT_TRUE(qtLock.lock());
        SettingsPeer other;
        other.send("storeSettings Radare other/ 1");
        ASSERT_TRUE(waitUntil([&] { return !namesOf(other.processId()).isEmpty(); }));
        killed = other.processId();
        other.kill();
    }
    // A store that is checked the long way round also gives the file a name of its own.
    const QString checkName = QString("%1.check-%2-0").arg(path).arg(killed);
    ASSERT_TRUE(QFile::link(path, checkName) || QFile::copy(path, checkName));
    // What a process that still runs, or a person, put there is theirs.
    const SettingsPeer running;
    const QStringList othersNames = {QString("%1.kept-%2-0").arg(path).arg(running.processId()),
                                     path + ".kept-by-hand"};
    for (const QString &name : othersNames)
        ASSERT_TRUE(QFile::copy(path, name));

    settings.setValue("knuvcloudmodule/note", "second");
    EXPECT_TRUE(storeSettings(settings));
    QStringList expected = {"NUVCloud.conf", "Radare.conf"};
    for (const QString &name : othersNames)
        expected.append(QFileInfo(name).fileName());
    expected.sort();
    EXPECT_EQ(filesBesideSettings(), expected);
    EXPECT_EQ(SettingsPeer().ask("setting Radare 6.0/plugins/knuvcloudmodule/note"), "second");

    // A process that kept no note of its store, as older ones did not, leaves its names to the
    // first store of a process.
    ASSERT_TRUE(QFile::copy(path, QString("%1.kept-%2-7").arg(path).arg(killed)));
    EXPECT_EQ(SettingsPeer().ask("storeSettings Radare other/ 1"), "true");
    EXPECT_EQ(filesBesideSettings(), expected);
}

// Qt writes the new file under a name of its own beside the old one, and then puts it in the old
// one's place.
TEST(StoredSettings, NewFileThatAProcessKilledWhileQtWroteItLeftGoesWithTheNextStore)
{
    pelo::KPluginsSettings settings;
    settings.setValue("knuvcloudmodule/note", "first");
    ASSERT_TRUE(storeSettings(settings));
    const QString fileName = QFileInfo(settings.fileName()).fileName();
    const QRegularExpression qtName(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(fileName) + "\\..{6}"));
    const auto qtNames = [&] { return filesBesideSettings().filter(qtName); };

    {
        SettingsPeer other;
        other.send("storeSettingsEndingInQtsWrite Radare knuvcloudmodule/note");
        ASSERT_TRUE(other.ends());
    }
    ASSERT_EQ(qtNames().size(), 1) << "the process did not end inside Qt's write";
    // What a person put there is theirs.
    ASSERT_TRUE(QFile::copy(settings.fileName(), settings.fileName() + ".old"));

    settings.setValue("knuvcloudmodule/note", "second");
    EXPECT_TRUE(storeSettings(settings));
    EXPECT_EQ(filesBesideSettings(), QStringList({"NUVCloud.conf", fileName, fileName + ".old"}));
    EXPECT_EQ(SettingsPeer().ask("setting Radare 6.0/plugins/knuvcloudmodule/note"), "second");
    EXPECT_THAT(loggedLines().join('\n').toStdString(),
                testing::HasSubstr("which a store that did not end left behind"));
}

// The note of a store names its file, so that the next store tidies what an unfinished one left
// beside it. Any of the user's processes may write the note, and one that leads elsewhere is not
// followed there.
TEST(StoredSettings, LockNoteNamingAnotherFolderRemovesNothingThere)
{
    // Above any process id that the system gives.
    constexpr char ended[] = "4194305";
    pelo::KPluginsSettings settings;
    settings.setValue("knuvcloudmodule/note", "first");
    ASSERT_TRUE(storeSettings(settings));
    const QString folder = QFileInfo(settings.fileName()).path();
    const QString elsewhere = QFileInfo(writeFile("elsewhere/victim.conf")).path();
    ASSERT_TRUE(QFile::link(elsewhere, folder + "/linked"));
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere));
    const auto leaveNote = [](const QString &note) {
        desktop::FileLock turn(pelo::profile::runtimePath("settings.lock"));
        ASSERT_TRUE(turn.lock(desktop::FileLock::Exclusive));
        ASSERT_TRUE(turn.setNote(QFile::encodeName(note)));
    };
    const struct
    {
        const char *what;
        QString note;
    } cases[] = {
        {"an absolute path", elsewhere + "/victim.conf"},
        {"a path that climbs out",
         folder + '/' + QDir(folder).relativeFilePath(elsewhere) + "/victim.conf"},
        {"a folder linked from the profile", folder + "/linked/victim.conf"},
        {"a relative path", "victim.conf"},
    };
    for (const auto &[what, note] : cases) {
        SCOPED_TRACE(what);
        QStringList leftBehind;
        for (const char *purpose : {"kept", "check"})
            leftBehind << writeFile(
                QString("%1/victim.conf.%2-%3-0").arg(elsewhere, purpose, ended));
        leaveNote(note);
        settings.setValue("knuvcloudmodule/note", what);
        EXPECT_TRUE(storeSettings(settings));
        for (const QString &name : leftBehind)
            EXPECT_TRUE(QFileInfo::exists(name)) << name.toStdString();
        EXPECT_EQ(loggedLines().filter("names " + note + ", which is not beside").size(), 1);
    }
    QDir::setCurrent(working);

    // Beside the file, a note is followed as before.
    const QString left = writeFile(QString("%1/Other.conf.kept-%2-0").arg(folder, ended));
    leaveNote(folder + "/Other.conf");
    EXPECT_TRUE(storeSettings(settings));
    EXPECT_FALSE(QFileInfo::exists(left));
}

// Qt gives the new file the permissions of the old one, and a person may open either to others.
TEST(StoredSettings, FileOrFolderOpenedToOthersIsTheUsersAloneAfterTheNextStore)
{
    pelo::KNUVCloudSettings settings;
    settings.setValue("usercenter/note", "first");
    ASSERT_TRUE(storeSettings(settings));
    const QFileInfo file(settings.fileName());
    constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    constexpr auto folderOwnerOnly = ownerOnly | QFile::ExeOwner;
    // What the process itself may do, which Qt adds to the permissions it reads.
    constexpr auto processPermissions = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    const struct
    {
        const char *name;
        QString path;
        QFile::Permissions open;
        QFile::Permissions expected;
    } cases[] = {
        {"the file", file.filePath(), ownerOnly | QFile::ReadGroup | QFile::ReadOther, ownerOnly},
        {"its folder", file.path(),
         folderOwnerOnly | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther,
         folderOwnerOnly},
        {"the settings folder", QFileInfo(file.path()).path(),
         folderOwnerOnly | QFile::ReadGroup | QFile::ExeGroup, folderOwnerOnly},
    };
    for (const auto &[name, path, open, expected] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(QFile::setPermissions(path, open));
        settings.setValue("usercenter/note", name);
        EXPECT_TRUE(storeSettings(settings));
        EXPECT_EQ(QFileInfo(path).permissions() & ~processPermissions, expected);
    }
}
