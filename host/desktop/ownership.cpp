#include "desktop/ownership.h"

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

} // namespace desktop
