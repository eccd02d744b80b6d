#pragma once

#include <QString>

namespace KCloudModuleUtil {

// A value from outside (a name, a size, a server's message) set apart from the text around it, so
// that its writing direction, or a direction mark within it, cannot reorder that text. For texts
// that are shown; texts that are sent, logged or used as paths take the value as it is.
QString isolated(const QString &value);

} // namespace KCloudModuleUtil
