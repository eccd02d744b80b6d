/*
 * Works out which features are on, plus one duration, from edition flags, product switches, stored
 * settings and remote configuration. Most functions keep the answer in a function-local static:
 * the first call does the lookup, C++ makes other threads wait for it, and later calls return the
 * same value. Answers that combine several sources come from helpers in the unnamed namespace,
 * which run only from such an initialiser.
 */
#include "core/switches.h"

#include "core/config/cloud_switch_policy.h"
#include "core/module_settings.h"
#include "core/remote_config.h"

#include <ozmlite/app/core_application.h>
#include <ozmlite/app/domain_mgr.h>
#include <ozmlite/app/platform.h>
#include <pelo/kcmc.h>
#include <pelo/product.h>
#include <pelo/settings.h>

using pelo::product::getFuncSwitchState;

namespace KCloudModuleUtil {
namespace {

constexpr int contactCardProject = 46634;
constexpr int delayDeleteProject = 58336;
constexpr int escapeModeProject = 66123;

// The tests stand in order of precedence. An intranet or private-cloud edition gives false before
// "force" is read, so the forced value cannot turn the mode on there. Elsewhere "force" beats the
// product switches; without it, sharing must be on together with at least one sync switch: sharing
// on, useSyncAssist off and useSyncAssistV2 on gives true.
bool readSyncAssistMode()
{
    // The manager may be null; the two edition tests then decide alone.
    const KDomainMgr *domains = KCoreApplication::getDomainMgr();
    if ((domains && domains->isIntranet()) || pelo::kcmc::support("IntranetVersion")
        || ozmlite::isSupported(ozmlite::PrivateCloud))
        return false;
    if (pelo::kcmc::boolValue("CooperationSyncAssist", "force"))
        return true;
    return getFuncSwitchState("isSupportShareAndCooperation", true)
        && (getFuncSwitchState("useSyncAssist", true)
            || getFuncSwitchState("useSyncAssistV2", true));
}

bool readEscapeModeSwitch()
{
    CloudSwitchPolicy policy;
    policy.setEnabledEditions(0x03030307);
    policy.setConfigCenterEditions(0x01010103);
    policy.setDefaultOnEditions(0x01010107);
    return policy.boolValue({escapeModeProject, "isCloseCoopInEscapeModeSharePanelEnable"});
}

bool readContactCardSwitch()
{
    // Both branches below read the same entry, so project, key and the item's own group are kept
    // in one place.
    const KFpcCombConfigCenterInfo item(contactCardProject, "contact_card_switch");
    // The first edition flag wins: when both are supported, the group value decides and the local
    // configuration is not read. With neither, the answer is false and no configuration is read at
    // all.
    if (pelo::kcmc::support("ContactCard"))
        return fpccombGroupBoolValue(item.group, item.projectId, item.key, true);
    return pelo::kcmc::support("ContactCardLocal") && localConfigBool(item, true);
}

} // namespace

bool isSyncAssistMode()
{
    static const bool on = readSyncAssistMode();
    return on;
}

bool isShareCoopV2()
{
    static const bool on = !ozmlite::isSupported(ozmlite::PrivateCloud)
        && !ozmlite::isSupported(ozmlite::ClassicSharePanel)
        && getFuncSwitchState("isSupportShareAndCooperationV2", true);
    return on;
}

bool isUseSyncAssist()
{
    // With neither switch set this gives false where isSyncAssistMode can still give true, so one
    // cannot stand in for the other.
    return getFuncSwitchState("useSyncAssistV2", false)
        || getFuncSwitchState("useSyncAssist", false);
}

bool isSupportNuvScanFormat()
{
    return pelo::kcmc::support("NuvScanFormat");
}

bool isSupportSendFileWindow()
{
    if (!pelo::kcmc::support("SupportSendFileWindow"))
        return false;
    // Reached only once the edition check has passed, so the setting is read at the first call
    // that needs it and not before.
    static const bool on =
        KNuvCloudModuleCCSettings().value("isSupportSendFileWindow", true).toBool();
    return on;
}

bool isSupportRestartZephProcess()
{
    static const bool on = pelo::product::getFuncRegSwitchState(
        "isSupportRestartZephProcess", true,
        {pelo::organizationName, pelo::cloudApplicationName, {"usercenter"}});
    return on;
}

bool isSupportBrowseFileDlgTop()
{
    static const bool on = pelo::KNUVCloudSettings()
                               .value("ShareAndCooperation/isSupportBrowseFileDlgTop", true)
                               .toBool();
    return on;
}

bool isSupportExternalTeam()
{
    static const bool on = getFuncSwitchState("isSupportExternalTeam", true);
    return on;
}

bool isSupportJsRouterWebWidgetLoadDefaultOnClose()
{
    static const bool on =
        getFuncSwitchState("SupportNuvCloudJsRouterWebWidgetLoadDefaultOnClose", true);
    return on;
}

bool isSupportJsRouterWebWidgetReclaimAndReuse()
{
    static const bool on =
        getFuncSwitchState("SupportNuvCloudJsRouterWebWidgetReclaimAndReuse", true);
    return on;
}

bool isSupportJsRouterWebWidgetUsingOversizedCanvas()
{
    static const bool on =
        getFuncSwitchState("SupportNuvCloudJsRouterWebWidgetUsingOversizedCanvas", false);
    return on;
}

bool isCloseCoopInEscapeModeSharePanelEnable()
{
    static const bool on = readEscapeModeSwitch();
    return on;
}

bool isDelayDeleteEnable()
{
    static const bool on = fpccombBoolValue(delayDeleteProject, "enable", true);
    return on;
}

int delayDeleteTime()
{
    // The default of 600000 milliseconds is ten minutes.
    static const int milliseconds = fpccombIntValue(delayDeleteProject, "delaydeletetime", 600000);
    return milliseconds;
}

bool isSupportContactCard()
{
    static const bool on = readContactCardSwitch();
    return on;
}

} // namespace KCloudModuleUtil
