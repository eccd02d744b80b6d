/*
 * Checks what the switches answer for a given host configuration, and where the user's settings
 * are looked up. Table rows become separate tests: a row's JSON goes to the host path by path, and
 * only then is its function called. The other tests write through a settings class and read the
 * value back through the module.
 */
#include "core/module_settings.h"
#include "core/switches.h"
#include "support/fixture.h"

#include <pelo/settings.h>

using namespace KCloudModuleUtil;

namespace {

struct SwitchCase
{
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    bool (*read)();
    // Values of host.json by path.
    const char *configuration;
    bool expected;
};

// Rows that set two values show which one wins: the intranet domain beats the forced mode, and the
// forced mode beats a product switch that is off.
const SwitchCase switchCases[] = {
    {"SyncAssistByDefault", isSyncAssistMode, "{}", true},
    {"SyncAssistTransfersNeedTheSwitch", isUseSyncAssist, "{}", false},
    {"IntranetBeatsForcedSyncAssist", isSyncAssistMode,
     R"({"domains/intranet": true, "editionSwitches/CooperationSyncAssist/force": true})", false},
    {"ForcedSyncAssistBeatsTheProduct", isSyncAssistMode,
     R"({"editionSwitches/CooperationSyncAssist/force": true,
         "productSwitches/isSupportShareAndCooperation": false})",
     true},
    {"OneSyncAssistSwitchIsEnough", isSyncAssistMode, R"({"productSwitches/useSyncAssist": false})",
     true},
    {"BothSyncAssistSwitchesOff", isSyncAssistMode,
     R"({"productSwitches": {"useSyncAssist": false, "useSyncAssistV2": false}})", false},
    {"SecondGenerationByDefault", isShareCoopV2, "{}", true},
    {"ClassicPanelBeatsSecondGeneration", isShareCoopV2,
     R"({"application/capabilities": [128], "productSwitches/isSupportShareAndCooperationV2": true})",
     false},
    {"EscapeModeByDefault", isCloseCoopInEscapeModeSharePanelEnable, "{}", true},
    {"NoEscapeModeOverseas", isCloseCoopInEscapeModeSharePanelEnable,
     R"({"editionSwitches/CloudSwitch": {"win32": false, "winOverseas": true}})", false},
    {"EnterpriseEscapeModeIsLocal", isCloseCoopInEscapeModeSharePanelEnable,
     R"({"editionSwitches/CloudSwitch": {"win32": false, "winEnterprise": true},
         "localConfiguration/Support/isCloseCoopInEscapeModeSharePanelEnable": 0})",
     false},
    {"ContactCardNeedsAnEdition", isSupportContactCard,
     R"({"remoteConfiguration/60/46634/contact_card_switch": true})", false},
    {"ContactCardWithoutItem", isSupportContactCard, R"({"editionSwitches/ContactCard": true})",
     true},
    {"ContactCardSwitchedOffRemotely", isSupportContactCard,
     R"({"editionSwitches": {"ContactCard": true, "ContactCardLocal": true},
         "remoteConfiguration/60/46634/contact_card_switch": false})",
     false},
    {"LocalContactCardIgnoresCase", isSupportContactCard,
     R"({"editionSwitches/ContactCardLocal": true,
         "localConfiguration/Support/contact_card_switch": "TRUE"})",
     true},
};

using Switch = testing::TestWithParam<SwitchCase>;

} // namespace

TEST_P(Switch, FollowsTheHost)
{
    const QJsonObject configuration = json(GetParam().configuration);
    // Only the outer keys are paths. A nested object is handed over whole as one value, and "{}"
    // configures nothing, so such a row tests the defaults.
    for (const QString &path : configuration.keys())
        configureHost(path, configuration[path]);
    EXPECT_EQ(GetParam().read(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(, Switch, testing::ValuesIn(switchCases),
                         [](const auto &test) { return test.param.name; });

TEST(Switches, SendFileSettingIsFirstReadWhenTheEditionHasTheWindow)
{
    configureHost("editionSwitches/SupportSendFileWindow", false);
    // This false must not be read yet. Were it read and kept, the answer would still be false once
    // the edition has the window.
    KNuvCloudModuleCCSettings().setValue("isSupportSendFileWindow", false);
    EXPECT_FALSE(isSupportSendFileWindow());

    KNuvCloudModuleCCSettings().remove("isSupportSendFileWindow");
    configureHost("editionSwitches/SupportSendFileWindow", true);
    EXPECT_TRUE(isSupportSendFileWindow());

    // The call above has fixed the answer at true, so a false stored later no longer counts in
    // this process.
    KNuvCloudModuleCCSettings().setValue("isSupportSendFileWindow", false);
    EXPECT_TRUE(isSupportSendFileWindow());
}

TEST(Switches, UserSettingsAreFoundWhereTheHostKeepsThem)
{
    pelo::KNUVCloudSettings().setValue("usercenter/isSupportRestartZephProcess", false);
    pelo::KPluginsSettings().setValue("knuvcloudmodule/limit", 3);
    EXPECT_FALSE(isSupportRestartZephProcess());
    // The reader adds the "knuvcloudmodule/" prefix itself, so callers pass the bare name.
    EXPECT_EQ(KNuvCloudModuleSettings::value("limit").toInt(), 3);
}
