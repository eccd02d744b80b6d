#include "pelo/dirs.h"

#include "desktop/loaded_library.h"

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
    // Found from this library, since the program that embeds the module may lie anywhere.
    static const QString root =
        QDir::cleanPath(QFileInfo(desktop::libraryFileOf(&root)).canonicalPath() + "/..");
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
