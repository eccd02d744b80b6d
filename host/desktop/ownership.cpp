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

namespace {

bool makeFolders(const QString &path, mode_t mode)
{
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(folder).isDir())
        return true;
    const QString above = QFileInfo(folder).path();
    if (above != folder && !makeFolders(above, mode))
        return false;
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), mode) == 0)
        ::chmod(name.constData(), mode);
    return QFileInfo(folder).isDir();
}

} // namespace

bool makePrivateFolders(const QString &path)
{
    return makeFolders(path, S_IRWXU);
}

bool makeReadableFolders(const QString &path)
{
    return makeFolders(path, S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH);
}

bool makePrivate(int descriptor)
{
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || (status.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return false;
    return ::fchmod(descriptor, status.st_mode & S_IRWXU) == 0;
}

} // namespace desktop
