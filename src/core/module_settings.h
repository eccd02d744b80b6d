#pragma once

#include <ozmlite/app/cc_settings.h>

#include <QSettings>

// The module's group of the user's settings for the host product.
class KNuvCloudModuleSettings : public QSettings
{
public:
    KNuvCloudModuleSettings();

    static QVariant value(const QString &key, const QVariant &defaultValue = {});
};

// The module's group of the host's settings store.
class KNuvCloudModuleCCSettings : public KCCPluginsSettings
{
public:
    KNuvCloudModuleCCSettings();
};
