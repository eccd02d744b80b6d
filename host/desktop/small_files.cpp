#include "desktop/small_files.h"

#include "desktop/ownership.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace desktop {
namespace {

constexpr int chunkSize = 16384;
constexpr mode_t newFileMode = S_IRUSR | S_IWUSR;
constexpr int lookIntervalMs = 200;
constexpr int longestLockWaitMs = 100;
constexpr int lockRetryMicroseconds = 100;
// Writing in place, and replacing or removing the file, which changes its count of links.
constexpr uint32_t changes = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;

// Opens a file of the user's own, never through a link: what another account put in its place is
// neither read nor written.
int openOwnFile(const char *name, int flags, mode_t mode = 0)
{
    int descriptor;
    do {
        descriptor = ::open(name, flags | O_CLOEXEC | O_NOFOLLOW, mode);
    } while (descriptor < 0 && errno == EINTR);
    struct stat status = {};
    if (descriptor >= 0
        && (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)
            || status.st_uid != ::geteuid())) {
        ::close(descriptor);
        errno = EACCES;
        return -1;
    }
    return descriptor;
}

} // namespace

QByteArray readSmallFile(const QString &path)
{
    const int descriptor = openOwnFile(QFile::encodeName(path).constData(), O_RDONLY);
    if (descriptor < 0)
        return {};
    QByteArray content;
    char chunk[chunkSize];
    for (;;) {
        const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        content.append(chunk, int(got));
    }
    ::close(descriptor);
    return content;
}

WatchedFile::WatchedFile()
    : m_notifier(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
}

WatchedFile::~WatchedFile()
{
    if (m_notifier >= 0)
        ::close(m_notifier);
}

QByteArray WatchedFile::read(const QString &path)
{
    if (!isUnchanged(path))
        m_content = readSmallFile(path);
    return m_content;
}

bool WatchedFile::isUnchanged(const QString &path)
{
    if (m_notifier < 0)
        return false;
    // The system reports a change before the call that made it returns.
    const bool reported = takeReports();
    if (!reported && m_watch >= 0 && path == m_path)
        return true;

    if (m_watch >= 0 && path != m_path)
        inotify_rm_watch(m_notifier, m_watch);
    m_path = path;
    // Watched before it is read, so that no change after the read goes unreported. A replaced
    // file is a new one, and needs a new watch; the old one ends by itself.
    m_watch = inotify_add_watch(m_notifier, QFile::encodeName(path).constData(), changes);
    return false;
}

bool WatchedFile::takeReports()
{
    alignas(inotify_event) char reports[4096];
    bool any = false;
    for (;;) {
        const ssize_t got = ::read(m_notifier, reports, sizeof reports);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return any;
        any = true;
    }
}

AppendedFile::AppendedFile(const QString &path, qint64 bound)
    : m_name(QFile::encodeName(path))
    , m_fileBound(bound / 2)
{
}

AppendedFile::~AppendedFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool AppendedFile::append(const QByteArray &line)
{
    if (m_descriptor >= 0 && m_sinceLook.hasExpired(lookIntervalMs)) {
        m_sinceLook.start();
        m_mayEndInsideLine = true;
        if (!isStillThere()) {
            ::close(m_descriptor);
            m_descriptor = -1;
        }
    }
    if (m_descriptor < 0)
        open();
    if (m_descriptor < 0)
        return false;

    // Writers share the file's lock while they write. Looking at its end, or moving it aside,
    // takes the lock alone: a line that another is still writing would otherwise seem cut short,
    // and the next one start with an empty line once it is done.
    const qint64 size = line.size() + 1;
    LockMode mode = m_mayEndInsideLine || isFull(size) ? LockMode::Alone : LockMode::Shared;
    bool locked = lock(mode);
    if (mode == LockMode::Alone && makeRoomFor(size)) {
        // Whoever finds the file full starts a new one, which may end inside a line of a writer
        // that was killed while writing it.
        unlock(locked);
        ::close(m_descriptor);
        open();
        if (m_descriptor < 0)
            return false;
        locked = lock(mode);
    }

    // A write cut short, as on a full disk, leaves a line without its end; the next one would be
    // glued onto it, and both lost.
    const bool startsNewLine =
        mode == LockMode::Alone && std::exchange(m_mayEndInsideLine, false) && endsInsideLine();
    const QByteArray whole = startsNewLine ? '\n' + line : line;
    ssize_t written;
    do {
        written = ::write(m_descriptor, whole.constData(), size_t(whole.size()));
    } while (written < 0 && errno == EINTR);
    unlock(locked);
    if (written != whole.size())
        m_mayEndInsideLine = true;
    return written == whole.size();
}

bool AppendedFile::lock(LockMode mode) const
{
    // A writer that is stopped while it holds the lock keeps it; the others then go on without
    // it rather than stop as well.
    const int operation = (mode == LockMode::Alone ? LOCK_EX : LOCK_SH) | LOCK_NB;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (::flock(m_descriptor, operation) == 0)
            return true;
        if (errno != EINTR && errno != EWOULDBLOCK)
            return false;
        if (waited.hasExpired(longestLockWaitMs))
            return false;
        ::usleep(lockRetryMicroseconds);
    }
}

void AppendedFile::unlock(bool locked) const
{
    if (locked)
        ::flock(m_descriptor, LOCK_UN);
}

void AppendedFile::open()
{
    m_descriptor = openOwnFile(m_name.constData(), O_RDWR | O_APPEND | O_CREAT, newFileMode);
    m_sinceLook.start();
    m_mayEndInsideLine = true;
    if (m_descriptor >= 0 && makePrivate(m_descriptor))
        m_madePrivate = true;
}

bool AppendedFile::isFull(qint64 size) const
{
    struct stat opened;
    return ::fstat(m_descriptor, &opened) == 0 && opened.st_size > 0
        && opened.st_size + size > m_fileBound;
}

bool AppendedFile::makeRoomFor(qint64 size)
{
    // Every process that writes the file may find it full at once. Under the lock, the first moves
    // it aside; the others then find that its name leads elsewhere, and open the new one. A line
    // that another process writes meanwhile lands in the file moved aside, and is kept there.
    // Where it cannot be moved, as on a read-only folder, the line still goes to the file.
    return !isStillThere()
        || (isFull(size) && ::rename(m_name.constData(), (m_name + ".1").constData()) == 0);
}

bool AppendedFile::endsInsideLine() const
{
    struct stat opened;
    char last = '\n';
    return ::fstat(m_descriptor, &opened) == 0 && opened.st_size > 0
        && ::pread(m_descriptor, &last, 1, opened.st_size - 1) == 1 && last != '\n';
}

bool AppendedFile::isStillThere() const
{
    struct stat opened;
    struct stat named;
    return ::fstat(m_descriptor, &opened) == 0 && ::stat(m_name.constData(), &named) == 0
        && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev;
}

} // namespace desktop
