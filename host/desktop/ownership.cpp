#include "desktop/ownership.h"

#include "desktop/held_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <fcntl.h>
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
    // The folder that holds each name is held as it was checked, so that what is looked at next is
    // the name in that folder, whatever is done to the way meanwhile.
    QString next = path;
    for (int linksLeft = mostLinksFollowed; linksLeft >= 0; --linksLeft) {
        while (next.size() > 1 && next.endsWith('/'))
            next.chop(1);
        const QFileInfo place(next);
        if (next == "/" || place.fileName() == "." || place.fileName() == "..") {
            // The way itself ends here, and every step of it has been judged on the way.
            const HeldFolder end(next, HeldFolder::ExistingOnly);
            return end.isOpen() && isOursOrRoots(end.status()) && !othersMayWrite(end.status());
        }
        const HeldFolder folder(place.path(), HeldFolder::ExistingOnly);
        if (!folder.isOpen() || !isOursOrRoots(folder.status()))
            return false;
        const QByteArray name = QFile::encodeName(place.fileName());
        struct stat status = {};
        if (::fstatat(folder.descriptor(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0
            || !isEntryBeyondOthersReach(folder.status(), status)) {
            return false;
        }
        if (!S_ISLNK(status.st_mode))
            return !othersMayWrite(status);
        char target[PATH_MAX];
        const ssize_t size =
            ::readlinkat(folder.descriptor(), name.constData(), target, sizeof target);
        if (size <= 0 || size >= ssize_t(sizeof target))
            return false;
        const QString targetPath = QFile::decodeName(QByteArray(target, int(size)));
        // ".." after a link goes where the system would go: the held folder's path has no links.
        next = QDir::isAbsolutePath(targetPath) ? targetPath : folder.path() + '/' + targetPath;
    }
    return false;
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
