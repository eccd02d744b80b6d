#include "desktop/ownership.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {
namespace {

// As many as the system follows on the way to one file.
constexpr int mostLinksFollowed = 40;

bool isOursOrRoots(const struct stat &status)
{
    return status.st_uid == 0 || status.st_uid == ::geteuid();
}

// A folder that others may write lets them replace any name in it, unless it is sticky and the
// name is ours or root's.
bool isEntryBeyondOthersReach(const struct stat &folder, const struct stat &entry)
{
    return isOursOrRoots(entry) && (!othersMayWrite(folder) || (folder.st_mode & S_ISVTX));
}

bool lookAt(const QString &path, struct stat &status)
{
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

QString linkTarget(const QString &path)
{
    char target[PATH_MAX];
    const ssize_t size = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return size > 0 && size < ssize_t(sizeof target) ? QFile::decodeName(QByteArray(target, size))
                                                     : QString();
}

bool makeFolders(const QString &path, mode_t mode, bool isUmaskOverruled)
{
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(folder).isDir())
        return true;
    const QString above = QFileInfo(folder).path();
    if (above != folder && !makeFolders(above, mode, isUmaskOverruled))
        return false;
    // The folder has its final mode from the start: the umask can only take permissions away, so
    // nobody else has a moment in which to put something into it.
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), mode) == 0 && isUmaskOverruled)
        ::chmod(name.constData(), mode);
    return QFileInfo(folder).isDir();
}

} // namespace

bool othersMayWrite(const struct stat &status)
{
    return (status.st_mode & S_IWOTH)
        || ((status.st_mode & S_IWGRP) && status.st_gid != ::getegid());
}

bool isBeyondOthersReach(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return false;
    // The way is followed one name at a time, as the system follows it, so that `at` is always a
    // folder without a link on its way and ".." after a link goes where the system would go.
    QStringList names = path.split('/', Qt::SkipEmptyParts);
    QString at = "/";
    struct stat atStatus = {};
    if (!lookAt(at, atStatus) || !isOursOrRoots(atStatus))
        return false;
    int linksLeft = mostLinksFollowed;
    while (!names.isEmpty()) {
        const QString name = names.takeFirst();
        if (name == ".")
            continue;
        if (name == "..") {
            at = QFileInfo(at).path();
            if (!lookAt(at, atStatus))
                return false;
            continue;
        }
        const QString next = at == "/" ? '/' + name : at + '/' + name;
        struct stat status = {};
        if (!lookAt(next, status) || !isEntryBeyondOthersReach(atStatus, status))
            return false;
        if (!S_ISLNK(status.st_mode)) {
            at = next;
            atStatus = status;
            continue;
        }
        const QString target = linkTarget(next);
        if (target.isEmpty() || --linksLeft < 0)
            return false;
        names = target.split('/', Qt::SkipEmptyParts) + names;
        if (QDir::isAbsolutePath(target)) {
            at = "/";
            if (!lookAt(at, atStatus))
                return false;
        }
    }
    return !othersMayWrite(atStatus);
}

bool makePrivateFolders(const QString &path)
{
    return makeFolders(path, S_IRWXU, true);
}

bool makeFoldersOthersCannotWrite(const QString &path)
{
    return makeFolders(path, S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH, false);
}

bool makePrivate(int descriptor)
{
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || (status.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return false;
    return ::fchmod(descriptor, status.st_mode & S_IRWXU) == 0;
}

QString foreignEntryProblem(const QString &path, Links links)
{
    struct stat status = {};
    if (!lookAt(path, status))
        return {};
    if (S_ISLNK(status.st_mode) && links == Links::Refused)
        return QString("%1 is a link, which is not followed").arg(path);
    if (status.st_uid != ::geteuid())
        return QString("%1 belongs to another account, and is not read").arg(path);
    return {};
}

} // namespace desktop
