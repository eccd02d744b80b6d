#include "support/fixture.h"
#include "support/journals.h"

#include <QDir>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace profile = pelo::profile;

TEST(Profile, SettingOneValueKeepsItsNeighboursAndTheDefaults)
{
    const QJsonValue defaultSkin = profile::value("skin");
    ASSERT_FALSE(defaultSkin.isUndefined());

    writeFile("host.json", R"({"a": {"b": 1}})");
    configureHost("a/c", 2);

    EXPECT_EQ(profile::value("a").toObject(), json(R"({"b": 1, "c": 2})"));
    EXPECT_EQ(profile::value("skin"), defaultSkin);
}

TEST(Profile, BrokenConfigurationIsReportedAndNeverOverwritten)
{
    writeFile("host.json", "{broken");

    EXPECT_TRUE(profile::activate().contains("host.json"));
    EXPECT_FALSE(profile::setValue("skin", "dark"));
    EXPECT_EQ(readFile("host.json"), "{broken");
}

TEST(Profile, TwoProfilesShareNoSocketOrJournal)
{
    const QString firstSocket = profile::runtimePath("socket");
    profile::appendRecord("journal", {{"n", 1}});
    ASSERT_EQ(profile::records("journal").size(), 1);

    ASSERT_EQ(profile::activate(profile::path("second")), QString());
    EXPECT_NE(profile::runtimePath("socket"), firstSocket);
    EXPECT_TRUE(profile::records("journal").isEmpty());
}

// Values are read from memory until the file changes, however quickly and however it is changed.
TEST(Profile, EveryChangeOfTheConfigurationIsSeenAtOnce)
{
    writeFile("host.json", R"({"n": 1})");
    EXPECT_EQ(profile::value("n"), 1);
    // Written in place, with the same length, and at once.
    writeFile("host.json", R"({"n": 2})");
    EXPECT_EQ(profile::value("n"), 2);
    // Replaced.
    configureHost("n", 3);
    EXPECT_EQ(profile::value("n"), 3);
    writeFile("host.json", R"({"n": 4})");
    EXPECT_EQ(profile::value("n"), 4);

    ASSERT_TRUE(QFile::remove(profile::path("host.json")));
    EXPECT_TRUE(profile::value("n").isUndefined());
    EXPECT_FALSE(profile::value("skin").isUndefined());
    writeFile("host.json", R"({"n": 5})");
    EXPECT_EQ(profile::value("n"), 5);

    ASSERT_EQ(profile::activate(profile::path("second")), QString());
    EXPECT_TRUE(profile::value("n").isUndefined());
}

// A request that the sync service carries out sees one configuration, and its own changes.
TEST(Profile, HoldSeesTheFileAsAtItsFirstReadAndItsOwnChanges)
{
    writeFile("host.json", R"({"n": 1, "m": 1})");
    {
        const profile::ConfigurationHold hold;
        EXPECT_EQ(profile::value("n"), 1);
        // As another process would.
        writeFile("host.json", R"({"n": 2, "m": 1})");
        EXPECT_EQ(profile::value("n"), 1);
        QJsonValue elsewhere;
        std::unique_ptr<QThread> other(QThread::create([&] { elsewhere = profile::value("n"); }));
        other->start();
        other->wait();
        EXPECT_EQ(elsewhere, 2);

        ASSERT_TRUE(profile::setValue("m", 3));
        EXPECT_EQ(profile::value("n"), 2);
        EXPECT_EQ(profile::value("m"), 3);
    }
    writeFile("host.json", R"({"n": 4, "m": 3})");
    EXPECT_EQ(profile::value("n"), 4);
}

// Its host.json names programs to run, so a profile that others may change is never taken.
TEST(Profile, FolderThatOthersMayChangeIsRefusedAndTheActiveOneKept)
{
    const QString active = profile::directory();
    const QString folder = profile::path("shared");
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

    const struct
    {
        const char *name;
        QFile::Permissions permissions;
        bool isRefused;
    } cases[] = {
        {"writable by anyone", ownerOnly | QFile::WriteOther | QFile::ExeOther, true},
        {"writable by the user's own group", ownerOnly | QFile::WriteGroup | QFile::ExeGroup,
         false},
        {"readable by anyone", ownerOnly | QFile::ReadOther | QFile::ExeOther, false},
    };
    for (const auto &[name, permissions, isRefused] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::setPermissions(folder, permissions));
        const QString problem = profile::activate(folder);
        if (isRefused) {
            EXPECT_EQ(problem,
                      "other users may change the profile " + folder
                          + "; take their write permission away");
            EXPECT_EQ(profile::directory(), active);
            EXPECT_FALSE(QFile::exists(folder + "/host.json"));
        } else {
            EXPECT_EQ(problem, QString());
            ASSERT_EQ(profile::activate(active), QString());
        }
    }

    // Only the superuser can give a folder away.
    if (::geteuid() == 0) {
        ASSERT_TRUE(QFile::setPermissions(folder, ownerOnly));
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
        EXPECT_EQ(profile::activate(folder), "the profile " + folder + " belongs to another user");
        EXPECT_EQ(profile::directory(), active);
    }
}

TEST(Profile, JournalThatOthersCanReadIsMadePrivateWithOneLogLine)
{
    const QString journal = writeFile("requests.jsonl", "{}\n");
    ASSERT_TRUE(QFile::setPermissions(
        journal, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(pelo::profile::appendRecord("requests", {{"method", "one"}}));
    ASSERT_TRUE(pelo::profile::appendRecord("requests", {{"method", "two"}}));

    EXPECT_EQ(QFile::permissions(journal),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(pelo::profile::records("requests").size(), 3);
    EXPECT_THAT(loggedLines("pelo").filter("requests.jsonl"),
                testing::ElementsAre(journal
                                     + " was open to other users; now only its owner may "
                                       "read it"));
}

// Another account's file in the profile, as one left by a race when the profile was made, or a
// link that would have the host read or write elsewhere.
TEST(Profile, FileOfAnotherAccountOrALinkIsRefusedAndNothingOfItIsRead)
{
    const QString active = profile::directory();
    const QString elsewhere = writeFile("elsewhere.txt", "the user's own");
    const struct
    {
        const char *name;
        const char *file;
        bool isLink;
    } cases[] = {
        {"host.json as a link", "host.json", true},
        {"a journal as a link", "log.jsonl", true},
        {"the older part of a journal as a link", "events.jsonl.1", true},
        {"host.json of another account", "host.json", false},
        {"store.json of another account", "store.json", false},
        {"a journal of another account", "commands.jsonl", false},
        {"a folder of another account", "settings", false},
    };
    int number = 0;
    for (const auto &[name, file, isLink] : cases) {
        SCOPED_TRACE(name);
        if (!isLink && ::geteuid() != 0)
            continue;
        const QString folder = profile::path(QString("refused-%1").arg(++number));
        const QString path = folder + '/' + file;
        ASSERT_TRUE(QDir().mkpath(folder));
        if (isLink) {
            ASSERT_TRUE(QFile::link(elsewhere, path));
        } else {
            if (QString(file) == "settings") {
                ASSERT_TRUE(QDir().mkpath(path));
            } else {
                writeFile(path, R"({"fileManager": "/bin/false"})");
            }
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        }

        EXPECT_EQ(profile::activate(folder),
                  "the profile file " + path
                      + (isLink ? " is a link, which is not followed"
                                : " belongs to another account, and is not read"));
        EXPECT_EQ(profile::directory(), active);
        EXPECT_EQ(readFile(elsewhere), "the user's own");
        EXPECT_EQ(QFileInfo::exists(folder + "/settings"), QString(file) == "settings");
    }

    // The user may keep a folder of the profile elsewhere.
    const QString folder = profile::path("linked");
    ASSERT_TRUE(QDir().mkpath(profile::path("disk/cloud")));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(profile::path("disk/cloud"), folder + "/cloud"));
    EXPECT_EQ(profile::activate(folder), QString());
}

TEST(Profile, FoldersAreMadeWithTheirFinalModeWhateverTheUmask)
{
    const QString above = profile::path("home/.local");
    const QString outside = QDir(profile::path("..")).absoluteFilePath("outside/copies");
    const mode_t usual = ::umask(0);
    const QString problem = profile::activate(above + "/share/nuvhost");
    const bool isMadeInside = profile::makeFolder(profile::path("cloud/100/cache"));
    const bool isMadeOutside = profile::makeFolder(outside);
    ::umask(usual);
    ASSERT_EQ(problem, QString());
    ASSERT_TRUE(isMadeInside && isMadeOutside);

    const auto mode = [](const QString &folder) {
        struct stat status = {};
        ::stat(QFile::encodeName(folder).constData(), &status);
        return status.st_mode & 07777;
    };
    for (const QString &folder :
         {above, above + "/share", profile::directory(), profile::path("settings"),
          profile::path("cloud"), profile::path("cloud/100/cache")}) {
        EXPECT_EQ(mode(folder), 0700u) << folder.toStdString();
    }
    EXPECT_EQ(mode(outside), 0755u);
    EXPECT_EQ(mode(QFileInfo(outside).path()), 0755u);
}

// Keeping a file of the profile private changes that file and its folders, never what a link there
// leads to.
TEST(Profile, KeepingAFilePrivateNeverChangesWhatALinkLeadsTo)
{
    const QString outside = QDir(profile::path("..")).absoluteFilePath("outside/plan.docx");
    writeFile(outside, "the user's own");
    ASSERT_TRUE(QFile::setPermissions(
        outside, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    const QFile::Permissions before = QFile::permissions(outside);
    const QFile::Permissions folderBefore = QFile::permissions(QFileInfo(outside).path());
    ASSERT_TRUE(QDir().mkpath(profile::path("settings/linked")));
    ASSERT_TRUE(QFile::link(outside, profile::path("settings/linked/plan.docx")));
    ASSERT_TRUE(QFile::link(QFileInfo(outside).path(), profile::path("settings/folder")));

    profile::keepPrivate(profile::path("settings/linked/plan.docx"));
    profile::keepPrivate(profile::path("settings/folder/plan.docx"));

    EXPECT_EQ(QFile::permissions(outside), before);
    EXPECT_EQ(QFile::permissions(QFileInfo(outside).path()), folderBefore);
}
