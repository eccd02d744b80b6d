#include "ozmlite/app/core_application.h"

#include "ozmlite/app/account_sdk.h"
#include "ozmlite/app/app_mgr.h"
#include "ozmlite/app/cloud_svr_proxy.h"
#include "ozmlite/app/dc_info.h"
#include "ozmlite/app/domain_mgr.h"
#include "ozmlite/app/file_filter.h"
#include "ozmlite/app/host_service.h"
#include "ozmlite/app/plugins.h"

#include <pelo/configuration_watcher.h>
#include <pelo/i18n.h>
#include <pelo/settings.h>

using ozmlite::hostService;

KCloudSvrProxy *KCoreApplication::getCloudSvrProxy()
{
    return hostService<KCloudSvrProxy>("cloudSvrProxy");
}

kacctoutsdk::KAccountSdkProxy *KCoreApplication::getAccountSDK()
{
    return hostService<kacctoutsdk::KAccountSdkProxy>("accountSdk");
}

KAppMgr *KCoreApplication::getAppMgr()
{
    return hostService<KAppMgr>("appMgr");
}

KDomainMgr *KCoreApplication::getDomainMgr()
{
    return hostService<KDomainMgr>("domainMgr");
}

KDcInfoC *KCoreApplication::getDcInfo()
{
    return hostService<KDcInfoC>("dcInfo");
}

KPluginManager *KCoreApplication::getPluginMgr()
{
    return hostService<KPluginManager>("pluginMgr");
}

KFileTypeService *KCoreApplication::getFileTypeService()
{
    return hostService<KFileTypeService>("fileTypeService");
}

pelo::KAppTranslators *KCoreApplication::translator()
{
    return hostService<pelo::KAppTranslators>("translator");
}

pelo::ConfigurationWatcher *KCoreApplication::configurationWatcher()
{
    return hostService<pelo::ConfigurationWatcher>("configurationWatcher");
}

QString KCoreApplication::productName()
{
    return pelo::productName;
}

QString KCoreApplication::productVersion()
{
    return pelo::productVersion;
}
