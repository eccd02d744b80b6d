#include "support/fixture.h"
#include "support/journals.h"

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
