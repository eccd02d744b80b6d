#include "core/config/cloud_switch_policy.h"

#include <pelo/configs.h>
#include <pelo/kcmc.h>

namespace {

// 0 when the edition is none that this module knows.
quint32 runningEdition()
{
    constexpr std::pair<const char *, quint32> editions[] = {
        {"win32", 0x1}, {"winEnterprise", 0x4}, {"winOverseas", 0x8}};
    for (const auto &[name, flag] : editions) {
        if (pelo::kcmc::boolValue("CloudSwitch", name))
            return flag;
    }
    return 0;
}

QVariant localConfigValue(const KFpcCombConfigCenterInfo &info, const QVariant &defaultValue)
{
    const QVariant value =
        pelo::configs::getValue(info.localPrefix + info.key, pelo::configs::installationScope);
    return value.isNull() ? defaultValue : value;
}

} // namespace

bool localConfigBool(const KFpcCombConfigCenterInfo &info, bool defaultValue)
{
    const QVariant value = localConfigValue(info, defaultValue);
    return value.toInt() == 1 || value.toString().compare("true", Qt::CaseInsensitive) == 0;
}

bool CloudSwitchPolicy::boolValue(const KFpcCombConfigCenterInfo &info) const
{
    const quint32 edition = runningEdition();
    if (!(m_enabledEditions & edition))
        return false;
    const bool defaultValue = m_defaultOnEditions & edition;
    if (m_configCenterEditions & edition)
        return KFpcCombCloudMgr::instance()->boolValue(info, defaultValue);
    return localConfigBool(info, defaultValue);
}

QVariant CloudSwitchPolicy::value(const KFpcCombConfigCenterInfo &info,
                                  const QVariant &defaultValue) const
{
    const quint32 edition = runningEdition();
    if (!(m_enabledEditions & edition))
        return defaultValue;
    if (m_configCenterEditions & edition)
        return KFpcCombCloudMgr::instance()->value(info, defaultValue);
    return localConfigValue(info, defaultValue);
}
