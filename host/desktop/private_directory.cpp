#include "desktop/private_directory.h"

#include "desktop/held_folder.h"
#include "desktop/ownership.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {
namespace {

// A socket's path has room for 107 bytes. Below this folder lie a folder for each profile, of 10,
// and sockets' names of up to 50.
constexpr int mostFolderLength = 107 - 50 - 10 - 2;

enum class Claim { Private, MadePrivate, Taken };

// Makes the folder unless it is there, and sees that it is the user's alone: never through a link,
// and looked at and changed through one descriptor, so that nothing can be put in its place
// between the look and the change.
Claim claim(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    ::mkdir(name.constData(), S_IRWXU);
    const int descriptor =
        ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return Claim::Taken;
    struct stat status = {};
    Claim result = Claim::Taken;
    if (::fstat(descriptor, &status) == 0 && status.st_uid == ::geteuid()) {
        if ((status.st_mode & (S_IRWXG | S_IRWXO)) == 0)
            result = Claim::Private;
        else if (::fchmod(descriptor, S_IRWXU) == 0)
            result = Claim::MadePrivate;
    }
    ::close(descriptor);
    return result;
}

QString madePrivateNote(const QString &path)
{
    return QString("%1 was open to other users; now only its owner may enter it").arg(path);
}

// Whether a name of the user's in the folder stays the user's: nobody else may write there, or the
// folder is sticky, and no other account can have changed the way to it. The sockets are then
// reached by their names.
bool keepsOurNames(const QString &folder)
{
    const HeldFolder held(folder, HeldFolder::ExistingOnly);
    if (!held.isOpen())
        return false;
    const struct stat &status = held.status();
    return (status.st_uid == 0 || status.st_uid == ::geteuid())
        && (!othersMayWrite(status) || (status.st_mode & S_ISVTX));
}

// The home folder is the user's, and no other account may write to it.
QString homeFallback()
{
    const QString home = QDir::homePath();
    const QString path = home + "/.nuv-" + QString::number(::geteuid());
    if (QFile::encodeName(path).size() > mostFolderLength || !isBeyondOthersReach(home))
        return {};
    return path;
}

} // namespace

RuntimeDirectory privateRuntimeDirectory()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool isRuntimeBase = !base.isEmpty() && QDir(base).exists();
    if (!isRuntimeBase)
        base = QDir::tempPath();
    const QString usual = base + "/nuv-" + QString::number(::geteuid());
    const QString fallback = isRuntimeBase ? QString() : homeFallback();

    // Once another account had taken the usual place, it may give it up again at any moment.
    if (!fallback.isEmpty() && QFileInfo(fallback).isDir()) {
        const Claim kept = claim(fallback);
        if (kept == Claim::Private)
            return {fallback, {}};
        if (kept == Claim::MadePrivate)
            return {fallback, madePrivateNote(fallback)};
    }

    const bool isUsualKept = keepsOurNames(base);
    const Claim usualClaim = isUsualKept ? claim(usual) : Claim::Taken;
    if (usualClaim == Claim::Private)
        return {usual, {}};
    if (usualClaim == Claim::MadePrivate)
        return {usual, madePrivateNote(usual)};
    const QString elsewhere = isRuntimeBase ? homeFallback() : fallback;
    if (elsewhere.isEmpty() || claim(elsewhere) == Claim::Taken)
        return {};
    if (!isUsualKept) {
        return {
            elsewhere,
            QString("the sockets are in %1: other accounts may replace %2").arg(elsewhere, usual)};
    }
    return {elsewhere,
            QString("the sockets are in %1: %2 is not a folder of this user's own")
                .arg(elsewhere, usual)};
}

} // namespace desktop
