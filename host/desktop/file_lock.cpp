#include "desktop/file_lock.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {
namespace {

struct flock wholeFile(FileLock::Mode mode)
{
    struct flock range = {};
    range.l_type = mode == FileLock::Shared ? F_RDLCK : F_WRLCK;
    range.l_whence = SEEK_SET;
    return range;
}

} // namespace

FileLock::FileLock(const QString &path)
    : m_descriptor(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                          S_IRUSR | S_IWUSR))
{
}

FileLock::~FileLock()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool FileLock::tryLock(Mode mode)
{
    struct flock range = wholeFile(mode);
    return ::fcntl(m_descriptor, F_OFD_SETLK, &range) == 0;
}

bool FileLock::lock(Mode mode)
{
    struct flock range = wholeFile(mode);
    while (::fcntl(m_descriptor, F_OFD_SETLKW, &range) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

std::optional<bool> FileLock::isHeldByAnother() const
{
    // Locks of this open file never stand in its own way, so only others' are seen.
    struct flock range = wholeFile(Exclusive);
    if (::fcntl(m_descriptor, F_OFD_GETLK, &range) != 0)
        return std::nullopt;
    return range.l_type != F_UNLCK;
}

bool FileLock::isHeld(const QString &path)
{
    const FileLock file(path);
    struct flock range = wholeFile(Exclusive);
    return ::fcntl(file.m_descriptor, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

QByteArray FileLock::note() const
{
    constexpr int longestNote = 4096;
    QByteArray note(longestNote, Qt::Uninitialized);
    ssize_t got;
    do {
        got = ::pread(m_descriptor, note.data(), size_t(note.size()), 0);
    } while (got < 0 && errno == EINTR);
    note.truncate(int(std::max<ssize_t>(got, 0)));
    const int end = note.indexOf('\0');
    return end < 0 ? note : note.left(end);
}

bool FileLock::setNote(const QByteArray &note)
{
    // The note ends at a null byte, and the file is never made shorter: a file that shrinks gives
    // back its blocks, which costs as much as a small write of a file of its own.
    const QByteArray written = note + '\0';
    qint64 done = 0;
    while (done < written.size()) {
        const ssize_t wrote = ::pwrite(m_descriptor, written.constData() + done,
                                       size_t(written.size() - done), off_t(done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

} // namespace desktop
