#include "core/config/fpccomb_cloud_proxy.h"

#include <pelo/kcc.h>

QVariant KFpccombCloudProxy::value(const QString &itemKey, const QVariant &defaultValue)
{
    if (prefix().isEmpty())
        return defaultValue;
    {
        const QReadLocker locker(&m_lock);
        if (m_cache.contains(itemKey))
            return m_cache.value(itemKey);
    }
    return rememberFirst(itemKey, pelo::kcc::value(prefix() + itemKey, defaultValue));
}

bool KFpccombCloudProxy::boolValue(const QString &itemKey, bool defaultValue)
{
    return value(itemKey, defaultValue).toBool();
}

void KFpccombCloudProxy::onRefreshed(const QVariantMap &values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        rememberFirst(it.key(), *it);
}

QVariant KFpccombCloudProxy::rememberFirst(const QString &itemKey, const QVariant &value)
{
    const QWriteLocker locker(&m_lock);
    if (!m_cache.contains(itemKey))
        m_cache.insert(itemKey, value);
    return m_cache.value(itemKey);
}
