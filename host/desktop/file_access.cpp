/*
 * Rests on stat(), which follows links: a dangling link counts as absent, EACCES as present.
 */
#include "file_access.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

bool desktop::isPathAccessible(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    return ::stat(name.constData(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
}
