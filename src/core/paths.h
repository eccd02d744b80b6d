#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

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

// The one form of a document's local path, by which share state, kept windows, requests, the
// cache and the journals know it: with the links of its folders followed, and of the file itself
// where it exists, so that a document opened through a link is the document. Whatever is not an
// absolute path, as an empty text or a URL, stays as it is.
QString documentPath(const QString &path);
// A request's arguments with the one form of the paths that name its document, "localPath" and
// "filePath".
QJsonObject withDocumentPaths(QJsonObject arguments);
QVariantMap withDocumentPaths(QVariantMap arguments);

} // namespace KCloudModuleUtil
