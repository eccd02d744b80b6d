#include "core/config/cloud_fpccomb_proxy.h"
#include "core/config/fpccomb_cloud_mgr.h"
#include "core/remote_config.h"
#include "settings_peer/peer.h"

#include <pelo/kcc.h>

#include <future>

using namespace KCloudModuleUtil;

namespace {

QVariant mirrored(const QString &key)
{
    return pelo::kcc::value(configMirrorPrefix + key);
}

} // namespace

TEST(RemoteConfig, LateValueServesOnlyTheNextRun)
{
    configureHost("remoteConfiguration/ready", false);
    configureHost("remoteConfiguration/60/52186/SharePanelRedesign", false);
    // The first reader is a thread that is gone by the time the values arrive.
    const auto read = [] { return cloudConfigBool(52186, "SharePanelRedesign", true); };
    EXPECT_TRUE(std::async(std::launch::async, read).get());

    configureHost("remoteConfiguration/ready", true);
    ASSERT_TRUE(waitUntil([] { return mirrored("SharePanelRedesign").isValid(); }));
    EXPECT_TRUE(read());

    configureHost("remoteConfiguration/ready", false);
    EXPECT_EQ(SettingsPeer().ask("configBool 52186 SharePanelRedesign"), "false");
}

TEST(RemoteConfig, RacingFirstReadersAllGetTheDeliveredValue)
{
    configureHost("remoteConfiguration/60/7/limits", json(R"({"sizes": [1.5, "a", null]})"));
    std::vector<std::future<QVariant>> readers(8);
    for (auto &reader : readers)
        reader = std::async(std::launch::async, [] { return cloudConfigValue(7, "limits", 0); });
    for (auto &reader : readers)
        EXPECT_EQ(reader.get().toJsonObject(), json(R"({"sizes": [1.5, "a", null]})"));
}

TEST(RemoteConfig, WithoutTheConfigCenterEditionSwitchesAnswerAndDefaultsAreIgnored)
{
    configureHost("editionSwitches", json(R"({"Quorrel": false, "kinds": {"value": "img"}})"));
    EXPECT_FALSE(cloudConfigBool(7, "absent", true));
    EXPECT_TRUE(cloudConfigBool(7, "kinds", false));
    EXPECT_EQ(cloudConfigValue(7, "kinds", "none"), QVariant("img"));
    EXPECT_EQ(cloudConfigValue(7, "absent", "none").toString(), "");
}

TEST(RemoteConfig, DirectReadersDifferInHowManyModulesTheySearch)
{
    configureHost("remoteConfiguration/60", json(R"({"7": [
        {"whole": 600000, "half": 1.5, "huge": 1e12, "digits": "5", "text": "", "flag": null},
        {"flag": true, "text": "second", "later": 4}]})"));

    EXPECT_TRUE(fpccombBoolValue(7, "flag", false));
    EXPECT_FALSE(fpccombGroupBoolValue(60, 7, "flag", false));
    EXPECT_EQ(fpccombStringValue(7, "text", "none"), "second");
    EXPECT_EQ(fpccombStringValue(8, "text", "none"), "none");
    EXPECT_EQ(fpccombIntValue(7, "whole", -1), 600000);
    for (const char *key : {"half", "huge", "digits", "later"})
        EXPECT_EQ(fpccombIntValue(7, key, -1), -1) << key;
}

TEST(RemoteConfig, TextIsTranslatedWhereATranslationExists)
{
    configureHost("remoteConfiguration", json(R"({
        "60": {"7": {"send": "plain", "i18n_send": "id1", "open": "plain", "i18n_open": "id2"}},
        "translations": {"id1": {"en_US": "Send"}}})"));
    EXPECT_EQ(fpccombI18nString(7, "send", "none"), "Send");
    EXPECT_EQ(fpccombI18nString(7, "open", "none"), "plain");
    EXPECT_EQ(fpccombI18nString(7, "absent", "none"), "none");
}

TEST(RemoteConfig, EditionChoosesBetweenTheMirrorAndTheLocalConfiguration)
{
    configureHost("remoteConfiguration/60/7/kinds", "remote");
    configureHost("localConfiguration/Support/kinds", "local");
    const auto read = [] { return valueFromFpcCombOrOem(7, "kinds", "default").toString(); };

    EXPECT_EQ(read(), "default");
    EXPECT_EQ(read(), "default");
    processPendingEvents();
    EXPECT_EQ(read(), "remote");
    EXPECT_EQ(KFpcCombCloudMgr::instance()->children().size(), 1);

    configureHost("editionSwitches/CloudSwitch", json(R"({"win32": false, "winOverseas": true})"));
    EXPECT_EQ(read(), "local");
    configureHost("editionSwitches/CloudSwitch/winOverseas", false);
    EXPECT_EQ(read(), "default");
}

TEST(RemoteConfig, WatchingProxyMirrorsUpdates)
{
    configureHost("remoteConfiguration/60/7/size", 1);
    KCloudFpccombProxy proxy(nullptr, true);
    EXPECT_FALSE(proxy.init(60, 0, configMirrorPrefix));
    ASSERT_TRUE(proxy.init(60, 7, configMirrorPrefix));
    EXPECT_EQ(mirrored("size").toInt(), 1);

    configureHost("remoteConfiguration/60/7/size", 2);
    EXPECT_TRUE(waitUntil([] { return mirrored("size").toInt() == 2; }));
}

TEST(RemoteConfig, StoreLosesNoWriteOfTwoProcesses)
{
    constexpr int count = 20;
    SettingsPeer peer;
    for (int index = 0; index < count; ++index) {
        peer.send(QString("store theirs%1 x").arg(index));
        pelo::kcc::flushWrite(QString("ours%1").arg(index), "x");
        ASSERT_EQ(peer.answer(), "true");
    }
    for (int index = 0; index < count; ++index) {
        EXPECT_TRUE(pelo::kcc::value(QString("theirs%1").arg(index)).isValid());
        EXPECT_TRUE(pelo::kcc::value(QString("ours%1").arg(index)).isValid());
    }
}
