#include "core/host_state.h"

#include "core/switches.h"

#include <ozmlite/app/account_sdk.h>
#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/core_application.h>
#include <ozmlite/app/platform.h>

namespace KCloudModuleUtil {

bool ensureZephProcessRunning()
{
    if (!isSupportRestartZephProcess())
        return false;

    const auto *accounts = KCoreApplication::getAccountSDK();
    KCloudSvrProxy *proxy = KCoreApplication::getCloudSvrProxy();
    if (!accounts || !proxy || !accounts->getAccount("nuvcloudmodule") || proxy->checkZephRunning())
        return false;

    proxy->startZephProcess({}, false);
    return true;
}

bool queryHostCommonState()
{
    const auto *common = ozmlite::getOzmliteCommonInst();
    return common && common->queryState(0, 0);
}

} // namespace KCloudModuleUtil
