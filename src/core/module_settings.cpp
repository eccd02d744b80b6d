#include "core/module_settings.h"

#include <ozmlite/app/core_application.h>
#include <pelo/settings.h>

#include <QCoreApplication>

namespace {

QString hostOrganization()
{
    const QString name = QCoreApplication::organizationName();
    return name.isEmpty() ? pelo::organizationName : name;
}

} // namespace

KNuvCloudModuleSettings::KNuvCloudModuleSettings()
    : QSettings(hostOrganization(), KCoreApplication::productName())
{
    beginGroup(KCoreApplication::productVersion());
    beginGroup("plugins");
    beginGroup("knuvcloudmodule");
}

QVariant KNuvCloudModuleSettings::value(const QString &key, const QVariant &defaultValue)
{
    return KNuvCloudModuleSettings().QSettings::value(key, defaultValue);
}

KNuvCloudModuleCCSettings::KNuvCloudModuleCCSettings()
    : KCCPluginsSettings(false)
{
    beginGroup("nuvcloudmodule");
}
