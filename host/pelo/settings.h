#pragma once

#include <QSettings>

// The user's settings, kept below the profile. An object sees the file as it was when the object
// was made or last synced, so prefer short-lived ones: KNUVCloudSettings().value("share/key").
namespace pelo {

// The only spelling to use: "tarvik" would be another folder.
inline constexpr char organizationName[] = "Tarvik";
inline constexpr char cloudApplicationName[] = "NUVCloud";
inline constexpr char productName[] = "Radare";
inline constexpr char productVersion[] = "6.0";

class KNUVCloudSettings : public QSettings
{
public:
    KNUVCloudSettings();
};

// Opened on the product's group for plug-ins.
class KPluginsSettings : public QSettings
{
public:
    KPluginsSettings();
};

// Opened on the product's group for the office applications.
class KRadareNuvSettings : public QSettings
{
public:
    KRadareNuvSettings();
};

} // namespace pelo
