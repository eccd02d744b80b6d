#pragma once

#include <QMutex>
#include <QVariant>

#include <map>
#include <memory>

class KFpccombCloudProxy;

struct KFpccombProxyKey
{
    QString prefix;
    qint64 group = 0;
    qint64 projectId = 0;

    bool operator<(const KFpccombProxyKey &other) const;
};

// Answers config-center reads from any thread through one caching proxy for each key. It and its
// proxies live in the application's thread.
class KFpcCombCloudManager : public QObject
{
public:
    static KFpcCombCloudManager *instance();

    QVariant value(const KFpccombProxyKey &key, const QString &itemKey,
                   const QVariant &defaultValue);
    bool boolValue(const KFpccombProxyKey &key, const QString &itemKey, bool defaultValue);

private:
    KFpcCombCloudManager();
    ~KFpcCombCloudManager() override;

    KFpccombCloudProxy *ensureProxy(const KFpccombProxyKey &key);

    QMutex m_mutex;
    std::map<KFpccombProxyKey, std::unique_ptr<KFpccombCloudProxy>> m_proxies;
};
