#pragma once

#include <QString>

class KAppMgr;
class KCloudSvrProxy;
class KDcInfoC;
class KDomainMgr;
class KFileTypeService;
class KPluginManager;

namespace kacctoutsdk {
class KAccountSdkProxy;
}

namespace pelo {
class ConfigurationWatcher;
class KAppTranslators;
} // namespace pelo

// The services of the running application, whatever class its application object has. Each getter
// may be called from any thread, and gives null when there is no application object or the host
// lacks the service.
class KCoreApplication
{
public:
    static KCloudSvrProxy *getCloudSvrProxy();
    static kacctoutsdk::KAccountSdkProxy *getAccountSDK();
    static KAppMgr *getAppMgr();
    static KDomainMgr *getDomainMgr();
    static KDcInfoC *getDcInfo();
    static KPluginManager *getPluginMgr();
    static KFileTypeService *getFileTypeService();
    static pelo::KAppTranslators *translator();
    static pelo::ConfigurationWatcher *configurationWatcher();

    static QString productName();
    static QString productVersion();
};
