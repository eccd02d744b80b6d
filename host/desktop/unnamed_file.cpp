/*
 * Makes a file without its final name in a folder, fills it from a source, and only then links it
 * under that name, so that a copy never shows there half written. The constructor opens the folder
 * and the file, copyFrom() fills and syncs it, and name() links it. The first failure is kept in
 * m_problem, after which name() refuses. Where the file system cannot make unnamed files, a random
 * hidden name stands in until the destructor removes it.
 */
#include "desktop/unnamed_file.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {
namespace {

constexpr size_t pieceSize = size_t(1) << 20;

// Reads errno, so it must run before another call can change it.
QString reason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Writes all of `size` bytes, through interruptions and short counts.
bool writeWhole(int descriptor, const char *data, size_t size)
{
    for (size_t done = 0; done < size;) {
        const ssize_t wrote = ::write(descriptor, data + done, size - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += size_t(wrote);
    }
    return true;
}

// Closes the descriptor when it goes.
struct OpenFile
{
    const int descriptor;
    ~OpenFile()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
};

} // namespace

UnnamedFile::UnnamedFile(const QString &folder)
{
    // The folder is held open, so that the file is named where it was made, whatever becomes of
    // the folder's path meanwhile.
    m_folder = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        fail("the folder cannot be opened: " + reason());
        return;
    }
    // Without O_EXCL, which would forbid linking the file to a name later.
    m_descriptor = ::openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // These three errors mean that O_TMPFILE is not supported here. Others, such as a missing
    // permission, would stop a named file too, so the loop below is skipped.
    const bool hasUnnamedFiles =
        m_descriptor >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL);
    for (int attempt = 0; attempt < 100 && m_descriptor < 0 && !hasUnnamedFiles; ++attempt) {
        m_hiddenName = ".unnamed-" + QByteArray::number(::getpid()) + '-'
            + QByteArray::number(QRandomGenerator::global()->generate64());
        // O_EXCL never opens a file that is already there; only such a clash is worth another
        // random name.
        m_descriptor = ::openat(m_folder, m_hiddenName.constData(),
                                O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (m_descriptor < 0 && errno != EEXIST)
            break;
    }
    if (m_descriptor < 0) {
        // The name may be another file's, which the destructor would otherwise remove.
        m_hiddenName.clear();
        fail("no file can be made in the folder: " + reason());
    }
}

UnnamedFile::~UnnamedFile()
{
    // After name() the file has two links, so removing this one leaves it under its final name.
    if (!m_hiddenName.isEmpty())
        ::unlinkat(m_folder, m_hiddenName.constData(), 0);
    for (const int descriptor : {m_descriptor, m_folder}) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

bool UnnamedFile::copyFrom(const QString &source)
{
    if (m_descriptor < 0)
        return false;
    // A name that leads to a pipe would wait for a writer for ever. The copy is handed on as the
    // user's own file, so a link or what another account put in its place is not read.
    const OpenFile from{::open(QFile::encodeName(source).constData(),
                               O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)};
    if (from.descriptor < 0 && errno == ELOOP)
        return fail("the file to copy is a link, which is not followed");
    if (from.descriptor < 0)
        return fail("the file to copy cannot be opened: " + reason());
    // Type and owner are read from the open descriptor, so they are those of the very file that is
    // copied.
    struct stat status = {};
    if (::fstat(from.descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return fail("the file to copy is no regular file");
    if (status.st_uid != ::geteuid())
        return fail("the file to copy belongs to another account, and is not read");

    std::vector<char> piece(pieceSize);
    for (;;) {
        const ssize_t got = ::read(from.descriptor, piece.data(), piece.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail("the file to copy cannot be read: " + reason());
        if (got == 0)
            break;
        if (!writeWhole(m_descriptor, piece.data(), size_t(got)))
            return fail("the copy cannot be written: " + reason());
    }

    // Drops write permission for group and others, and the set-id and sticky bits: 0666 becomes
    // 0644, and 04775 becomes 0755. fchmod() is not subject to the umask.
    const mode_t mode = status.st_mode & (S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH);
    if (::fchmod(m_descriptor, mode) != 0)
        return fail("the copy cannot be given its permissions: " + reason());
    // Synced before it is named, so that after a crash the name does not lead to content that was
    // never stored.
    if (::fsync(m_descriptor) != 0)
        return fail("the copy did not reach the disk: " + reason());
    return true;
}

UnnamedFile::Naming UnnamedFile::name(const QString &fileName)
{
    if (m_descriptor < 0 || !m_problem.isEmpty())
        return Failed;
    // A file without a name is reached through its entry in /proc/self/fd, and AT_SYMLINK_FOLLOW
    // makes the link go to the file rather than to that entry.
    const QByteArray name = QFile::encodeName(fileName);
    // Neither way replaces a name that is there.
    const int linked = m_hiddenName.isEmpty()
        ? ::linkat(AT_FDCWD, ("/proc/self/fd/" + QByteArray::number(m_descriptor)).constData(),
                   m_folder, name.constData(), AT_SYMLINK_FOLLOW)
        : ::linkat(m_folder, m_hiddenName.constData(), m_folder, name.constData(), 0);
    if (linked == 0)
        return Named;
    // Leaves m_problem empty, so the caller can try again with another name.
    if (errno == EEXIST)
        return NameTaken;
    fail("the copy cannot be named " + fileName + ": " + reason());
    return Failed;
}

bool UnnamedFile::fail(const QString &what)
{
    if (m_problem.isEmpty())
        m_problem = what;
    return false;
}

} // namespace desktop
