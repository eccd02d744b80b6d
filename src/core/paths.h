#pragma once

#include <QString>

// Where the module's own files lie, and the forms of a local path.
namespace KCloudModuleUtil {

QString resourcesDir();
QString frameworksPath();
QString moduleName();
QString moduleDataFilePath();
QString subThemeDir();
QString resourceFilePath(const QString &name);

// The form in which a path is handed to the system: native separators, and none at the end.
QString toLongPath(const QString &path);
bool isFileLocallyAvailable(const QString &path);
// A text that already is a file URL is left as it is.
QString toFileUrl(const QString &path);

} // namespace KCloudModuleUtil
