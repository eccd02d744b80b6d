#pragma once

#include <QString>

namespace pelo {

// "libNAME.so"
QString getLibFileName(const QString &baseName);

// The installation: programs in ROOT/bin, libraries in ROOT/lib, resources in ROOT/share. The
// anchor, an address inside the asking library, is not needed to find them in this layout.
namespace dirs {

QString radareInstallRoot();
// ROOT/bin/NAME
QString program(const QString &name);
// ROOT/share/MODULE
QString resources(const QString &moduleName, const void *anchor = nullptr);
// ROOT/lib/MODULE, or ROOT/lib for an empty name.
QString frameworks(const QString &moduleName, const void *anchor = nullptr);

QString launchExePath();
QString compactLaunchExePath();

} // namespace dirs
} // namespace pelo
