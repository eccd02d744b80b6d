#include "core/paths.h"

#include <pelo/dirs.h>

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QUrl>

namespace KCloudModuleUtil {
namespace {

constexpr const char *documentPathKeys[] = {"localPath", "filePath"};

constexpr char hostModuleName[] = "knuvcloudmodule";

// Keeps the first answer of one of the host's directory functions that is not empty.
template<QString (*ask)(const QString &, const void *)>
QString hostDirectory()
{
    static QMutex mutex;
    static QString path;
    const QMutexLocker locker(&mutex);
    if (path.isEmpty())
        path = ask(hostModuleName, hostModuleName);
    return path;
}

} // namespace

QString resourcesDir()
{
    return hostDirectory<pelo::dirs::resources>();
}

QString frameworksPath()
{
    return hostDirectory<pelo::dirs::frameworks>();
}

QString moduleName()
{
    return QFileInfo(frameworksPath()).completeBaseName().toLower();
}

QString moduleDataFilePath()
{
    static const QString path = resourceFilePath("mui/default/knuvcloudmodule.data");
    return path;
}

QString subThemeDir()
{
    static const QString path = resourceFilePath("mui/default/subtheme");
    return path;
}

QString resourceFilePath(const QString &name)
{
    return QDir(resourcesDir()).filePath(name);
}

QString toLongPath(const QString &path)
{
    const bool hasTrailingSeparator = path.size() > 1 && path.endsWith('/');
    return QDir::toNativeSeparators(hasTrailingSeparator ? path.chopped(1) : path);
}

bool isFileLocallyAvailable(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString toFileUrl(const QString &path)
{
    return path.startsWith("file:///") ? path : QUrl::fromLocalFile(path).toString();
}

QString documentPath(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return path;
    const QFileInfo file(QDir::cleanPath(path));
    if (const QString real = file.canonicalFilePath(); !real.isEmpty())
        return real;
    // A document not yet saved, or gone: its folder's links still lead somewhere.
    if (const QString folder = file.dir().canonicalPath(); !folder.isEmpty())
        return QDir(folder).filePath(file.fileName());
    return file.filePath();
}

QJsonObject withDocumentPaths(QJsonObject arguments)
{
    for (const char *key : documentPathKeys) {
        if (const QJsonValue path = arguments.value(key); path.isString())
            arguments[key] = documentPath(path.toString());
    }
    return arguments;
}

QVariantMap withDocumentPaths(QVariantMap arguments)
{
    for (const char *key : documentPathKeys) {
        if (const QVariant path = arguments.value(key); path.type() == QVariant::String)
            arguments[key] = documentPath(path.toString());
    }
    return arguments;
}

} // namespace KCloudModuleUtil
