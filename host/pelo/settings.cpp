/*
 * Binds each settings class to an organization and application name; two also enter a version
 * group, making their keys relative to, say, "6.0/plugins".
 */
#include "pelo/settings.h"

namespace pelo {

KNUVCloudSettings::KNUVCloudSettings()
    : QSettings(pelo::organizationName, cloudApplicationName)
{
}

KPluginsSettings::KPluginsSettings()
    : QSettings(pelo::organizationName, productName)
{
    beginGroup(QString(productVersion) + "/plugins");
}

KRadareNuvSettings::KRadareNuvSettings()
    : QSettings(pelo::organizationName, productName)
{
    beginGroup(QString(productVersion) + "/nuv");
}

} // namespace pelo
