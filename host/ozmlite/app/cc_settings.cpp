#include "ozmlite/app/cc_settings.h"

#include <pelo/settings.h>

KCCRadareSettings::KCCRadareSettings(bool perVersion)
{
    if (perVersion)
        beginGroup(pelo::productVersion);
}

KCCPluginsSettings::KCCPluginsSettings(bool perVersion)
    : KCCRadareSettings(perVersion)
{
    beginGroup("plugins");
}
