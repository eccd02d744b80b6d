#include "desktop/private_directory.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace desktop {

QString privateRuntimeDirectory()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QDir(base).exists())
        base = QDir::tempPath();

    const QString path = base + "/nuv-" + QString::number(::geteuid());
    const QByteArray nativePath = QFile::encodeName(path);
    ::mkdir(nativePath.constData(), S_IRWXU);

    struct stat status = {};
    const bool isPrivate = ::lstat(nativePath.constData(), &status) == 0 && S_ISDIR(status.st_mode)
        && status.st_uid == ::geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
    return isPrivate ? path : QString();
}

} // namespace desktop
