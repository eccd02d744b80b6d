#pragma once

#include "core/config/config_items.h"

// Names one item in the config center, in its mirror and in the local configuration.
struct KFpcCombConfigCenterInfo
{
    KFpcCombConfigCenterInfo(int projectId = 0, const QString &key = {});

    bool isValid() const;

    int group = KFpccomb::defaultGroup;
    int projectId;
    QString prefix = configMirrorPrefix;
    QString localPrefix = "Support/";
    QString key;
};

// Answers from the mirror in the settings store, on any thread. A read also has the application's
// thread refresh the project's mirror, which serves the reads that come later.
class KFpcCombCloudMgr : public QObject
{
public:
    static KFpcCombCloudMgr *instance();

    QVariant value(const KFpcCombConfigCenterInfo &info, const QVariant &defaultValue);
    bool boolValue(const KFpcCombConfigCenterInfo &info, bool defaultValue);

private:
    KFpcCombCloudMgr();

    void onInitFpccombCloudProxy(const KFpcCombConfigCenterInfo &info);

    QMap<QPair<int, int>, QPointer<QObject>> m_proxies;
};
