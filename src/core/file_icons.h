#pragma once

#include <QIcon>

namespace KCloudModuleUtil {

// The name of the module's own icon for a suffix, "filetypeicon_other" for an unknown one.
QString fileTypeIconName(const QString &suffix);
// The host's icon for a suffix.
QIcon fileTypeIcon(const QString &suffix);
// The host's icon, or else the module's list icon.
QIcon fileListTypeIcon(const QString &suffix);

} // namespace KCloudModuleUtil
