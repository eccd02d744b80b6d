#include "support/fixture.h"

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
