#pragma once

#include <pelo/kcc.h>

// The product's part of the settings store.
class KCCRadareSettings : public pelo::kcc::KCCBaseSettings
{
public:
    explicit KCCRadareSettings(bool perVersion);
};

// The plug-ins' part of the settings store.
class KCCPluginsSettings : public KCCRadareSettings
{
public:
    explicit KCCPluginsSettings(bool perVersion);
};
