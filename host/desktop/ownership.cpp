#include "desktop/ownership.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace desktop {

bool othersMayWrite(const struct stat &status)
{
    return (status.st_mode & S_IWOTH)
        || ((status.st_mode & S_IWGRP) && status.st_gid != ::getegid());
}

bool isBeyondOthersReach(const QString &canonicalPath)
{
    for (QString at = canonicalPath;; at = QFileInfo(at).path()) {
        struct stat status = {};
        if (::stat(QFile::encodeName(at).constData(), &status) != 0)
            return false;
        if (status.st_uid != 0 && status.st_uid != ::geteuid())
            return false;
        const bool isStickyFolder = at != canonicalPath && (status.st_mode & S_ISVTX);
        if (othersMayWrite(status) && !isStickyFolder)
            return false;
        if (at == "/")
            return true;
    }
}

bool makePrivateFolders(const QString &path)
{
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(folder).isDir())
        return true;
    const QString above = QFileInfo(folder).path();
    if (above != folder && !makePrivateFolders(above))
        return false;
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), S_IRWXU) == 0)
        ::chmod(name.constData(), S_IRWXU);
    return QFileInfo(folder).isDir();
}

bool makePrivate(int descriptor)
{
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || (status.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return false;
    return ::fchmod(descriptor, status.st_mode & S_IRWXU) == 0;
}

} // namespace desktop
