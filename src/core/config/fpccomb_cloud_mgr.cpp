#include "core/config/fpccomb_cloud_mgr.h"

#include "core/config/cloud_fpccomb_proxy.h"

#include <pelo/kcc.h>

#include <QCoreApplication>

KFpcCombConfigCenterInfo::KFpcCombConfigCenterInfo(int projectId, const QString &key)
    : projectId(projectId)
    , key(key)
{
}

bool KFpcCombConfigCenterInfo::isValid() const
{
    return group >= 1 && projectId >= 1 && !prefix.isEmpty() && !localPrefix.isEmpty()
        && !key.isEmpty();
}

KFpcCombCloudMgr *KFpcCombCloudMgr::instance()
{
    static KFpcCombCloudMgr manager;
    return &manager;
}

KFpcCombCloudMgr::KFpcCombCloudMgr()
{
    if (const QCoreApplication *application = QCoreApplication::instance())
        moveToThread(application->thread());
}

QVariant KFpcCombCloudMgr::value(const KFpcCombConfigCenterInfo &info, const QVariant &defaultValue)
{
    if (!info.isValid())
        return defaultValue;
    QMetaObject::invokeMethod(
        this, [this, info] { onInitFpccombCloudProxy(info); }, Qt::QueuedConnection);
    return pelo::kcc::value(info.prefix + info.key, defaultValue);
}

bool KFpcCombCloudMgr::boolValue(const KFpcCombConfigCenterInfo &info, bool defaultValue)
{
    return value(info, defaultValue).toBool();
}

void KFpcCombCloudMgr::onInitFpccombCloudProxy(const KFpcCombConfigCenterInfo &info)
{
    const QPair<int, int> project(info.group, info.projectId);
    if (m_proxies.contains(project))
        return;
    auto *proxy = new KCloudFpccombProxy(this);
    m_proxies.insert(project, proxy);
    proxy->init(info.group, info.projectId, info.prefix);
}
