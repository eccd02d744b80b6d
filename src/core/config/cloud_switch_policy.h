#pragma once

#include "core/config/fpccomb_cloud_mgr.h"

// Says for each edition of the product whether a switch exists, whether it comes from the config
// center or from the local configuration, and whether it is on by default.
//
// The setters take one byte for each platform. This module runs on the platform of the lowest byte:
// 0x1 is the edition "win32", 0x4 "winEnterprise" and 0x8 "winOverseas".
class CloudSwitchPolicy
{
public:
    void setEnabledEditions(quint32 editions) { m_enabledEditions = editions; }
    void setConfigCenterEditions(quint32 editions) { m_configCenterEditions = editions; }
    void setDefaultOnEditions(quint32 editions) { m_defaultOnEditions = editions; }

    bool boolValue(const KFpcCombConfigCenterInfo &info) const;
    QVariant value(const KFpcCombConfigCenterInfo &info, const QVariant &defaultValue) const;

private:
    quint32 m_enabledEditions = 0;
    quint32 m_configCenterEditions = 0;
    quint32 m_defaultOnEditions = 0;
};

// The item's switch in the local configuration, where 1 and "true" mean on.
bool localConfigBool(const KFpcCombConfigCenterInfo &info, bool defaultValue);
