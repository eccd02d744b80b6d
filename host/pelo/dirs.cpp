#include "pelo/dirs.h"

#include <QDir>
#include <QFileInfo>

namespace pelo {

QString getLibFileName(const QString &baseName)
{
    return "lib" + baseName + ".so";
}

namespace dirs {

QString radareInstallRoot()
{
    // Unlike QCoreApplication::applicationDirPath, this works without an application object.
    static const QString root =
        QDir::cleanPath(QFileInfo("/proc/self/exe").canonicalPath() + "/..");
    return root;
}

QString program(const QString &name)
{
    return radareInstallRoot() + "/bin/" + name;
}

QString resources(const QString &moduleName, const void *)
{
    return QDir::cleanPath(radareInstallRoot() + "/share/" + moduleName);
}

QString frameworks(const QString &moduleName, const void *)
{
    return QDir::cleanPath(radareInstallRoot() + "/lib/" + moduleName);
}

QString launchExePath()
{
    return program("nuvlauncher");
}

QString compactLaunchExePath()
{
    return launchExePath();
}

} // namespace dirs
} // namespace pelo
