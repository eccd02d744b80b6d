#pragma once

#include "core/config/cloud_fpccomb_proxy.h"

#include <QReadWriteLock>

// A mirror that also answers reads, from any thread. Its first answer for a key, even a default,
// holds for the life of the process, so that a feature does not change under the user's hands.
class KFpccombCloudProxy : public KCloudFpccombProxy
{
public:
    using KCloudFpccombProxy::KCloudFpccombProxy;

    QVariant value(const QString &itemKey, const QVariant &defaultValue);
    bool boolValue(const QString &itemKey, bool defaultValue);

private:
    void onRefreshed(const QVariantMap &values) override;
    QVariant rememberFirst(const QString &itemKey, const QVariant &value);

    QReadWriteLock m_lock;
    QVariantMap m_cache;
};
