#include "core/config/fpccomb_cloud_manager.h"

#include "core/config/fpccomb_cloud_proxy.h"

#include <QCoreApplication>

bool KFpccombProxyKey::operator<(const KFpccombProxyKey &other) const
{
    return std::tie(prefix, group, projectId)
        < std::tie(other.prefix, other.group, other.projectId);
}

KFpcCombCloudManager *KFpcCombCloudManager::instance()
{
    static KFpcCombCloudManager manager;
    return &manager;
}

KFpcCombCloudManager::KFpcCombCloudManager()
{
    if (const QCoreApplication *application = QCoreApplication::instance())
        moveToThread(application->thread());
}

KFpcCombCloudManager::~KFpcCombCloudManager() = default;

QVariant KFpcCombCloudManager::value(const KFpccombProxyKey &key, const QString &itemKey,
                                     const QVariant &defaultValue)
{
    const QVariant answer = ensureProxy(key)->value(itemKey, defaultValue);
    return answer.isNull() ? defaultValue : answer;
}

bool KFpcCombCloudManager::boolValue(const KFpccombProxyKey &key, const QString &itemKey,
                                     bool defaultValue)
{
    return ensureProxy(key)->boolValue(itemKey, defaultValue);
}

KFpccombCloudProxy *KFpcCombCloudManager::ensureProxy(const KFpccombProxyKey &key)
{
    // Held across init: a racing reader must not meet a proxy that has no values yet.
    const QMutexLocker locker(&m_mutex);
    std::unique_ptr<KFpccombCloudProxy> &proxy = m_proxies[key];
    if (!proxy) {
        proxy = std::make_unique<KFpccombCloudProxy>();
        proxy->moveToThread(thread());
        proxy->init(key.group, key.projectId, key.prefix);
    }
    return proxy.get();
}
