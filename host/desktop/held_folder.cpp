/*
 * Walks an absolute path from the root, resolving links and dots itself instead of leaving them to
 * the system, and keeps the folder at the end open. hold() works on a stack of open folders: a
 * name is opened relative to the top one and checked through its own descriptor, then pushed, or,
 * if it is a link, replaced by the names in its target. A step that fails closes the stack and
 * leaves a problem text, with the object not open. Success leaves one descriptor, which moves from
 * object to object and is closed by its last holder.
 */
#include "desktop/held_folder.h"

#include "desktop/ownership.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace desktop {
namespace {

// As many as the system follows on the way to one file.
constexpr int mostLinksFollowed = 40;

QString reason()
{
    // Reads errno, so it must run before another call can change it.
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString descriptorPathOf(int descriptor)
{
    return "/proc/self/fd/" + QString::number(descriptor);
}

bool isOursOrRoots(const struct stat &status)
{
    return status.st_uid == 0 || status.st_uid == ::geteuid();
}

// A folder on the way, held open.
struct Step
{
    // Copies of a Step share this descriptor and none closes it by itself; hold() does that.
    int descriptor;
    struct stat status;
    QString path;
};

} // namespace

HeldFolder::HeldFolder(const QString &absolutePath, Creation creation)
{
    hold(absolutePath, creation);
}

void HeldFolder::hold(const QString &absolutePath, Creation creation)
{
    std::vector<Step> way;
    // Closes just what is in `way`. Inside the loop, a descriptor opened but not yet pushed is
    // closed before this is called.
    const auto fail = [&](const QString &problem, bool isUnreachable = false) {
        m_problem = problem;
        m_isUnreachable = isUnreachable;
        for (const Step &step : way)
            ::close(step.descriptor);
    };
    if (!QDir::isAbsolutePath(absolutePath))
        return fail(QString("%1 is no absolute path").arg(absolutePath), true);

    Step root{::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC), {}, "/"};
    if (root.descriptor < 0 || ::fstat(root.descriptor, &root.status) != 0)
        return fail("the root folder cannot be opened: " + reason(), true);
    way.push_back(root);
    if (!isOursOrRoots(root.status) || othersMayWrite(root.status))
        return fail("other accounts may change the root folder");

    QStringList names = absolutePath.split('/', Qt::SkipEmptyParts);
    int linksLeft = mostLinksFollowed;
    while (!names.isEmpty()) {
        const QString name = names.takeFirst();
        if (name == ".")
            continue;
        if (name == "..") {
            // The root is never popped, so ".." there stays there. Links are already resolved, so
            // the folder below on the stack is the real parent.
            if (way.size() > 1) {
                ::close(way.back().descriptor);
                way.pop_back();
            }
            continue;
        }
        const Step &at = way.back();
        const QString next = (at.path == "/" ? QString() : at.path) + '/' + name;
        const QByteArray encoded = QFile::encodeName(name);
        // O_PATH with O_NOFOLLOW holds a link itself, so that what is looked at below is what is
        // read, whatever is done to the name meanwhile.
        constexpr int flags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
        int descriptor = ::openat(at.descriptor, encoded.constData(), flags);
        bool isMade = false;
        if (descriptor < 0 && errno == ENOENT && creation == MakeMissing) {
            const bool isNew = ::mkdirat(at.descriptor, encoded.constData(), S_IRWXU) == 0;
            // EEXIST means that another process made the name first. It is then opened and judged
            // like one that was there before, and its mode is left alone.
            if (!isNew && errno != EEXIST)
                return fail(QString("%1 cannot be made: %2").arg(next, reason()), true);
            isMade = isNew;
            descriptor = ::openat(at.descriptor, encoded.constData(), flags);
        }
        if (descriptor < 0)
            return fail(QString("%1 cannot be opened: %2").arg(next, reason()), true);
        Step step{descriptor, {}, next};
        if (::fstat(descriptor, &step.status) != 0) {
            ::close(descriptor);
            return fail(QString("%1 cannot be looked at: %2").arg(next, reason()), true);
        }
        const bool isLink = S_ISLNK(step.status.st_mode);
        const bool isEnd = names.isEmpty() && !isLink;
        const char *kind = isLink ? "the link" : "the folder";
        // The owner of the end is for the caller to judge; the way to it, and who may replace its
        // name, are judged here.
        QString problem;
        // In a sticky folder such as /tmp with mode 1777, a step of the user's or root's passes;
        // with mode 0777 it is refused.
        if (!isEnd && !isOursOrRoots(step.status))
            problem = QString("%1 %2 belongs to another account").arg(kind, next);
        else if (othersMayWrite(at.status) && !(at.status.st_mode & S_ISVTX))
            problem = QString("other accounts may replace %1 %2, as they may write to %3")
                          .arg(kind, next, at.path);
        if (!problem.isEmpty()) {
            ::close(descriptor);
            return fail(problem);
        }

        if (isLink) {
            char target[PATH_MAX];
            const ssize_t size = ::readlinkat(descriptor, "", target, sizeof target);
            ::close(descriptor);
            // readlinkat() does not say when it cuts a target short, so one that fills the buffer
            // is refused.
            if (size <= 0 || size >= ssize_t(sizeof target))
                return fail(QString("the link %1 cannot be read").arg(next), true);
            // Also ends a circle of links: the 40th link brings the count to 0 and passes, the
            // 41st fails.
            if (--linksLeft < 0)
                return fail(QString("too many links on the way to %1").arg(absolutePath), true);
            const QString targetPath = QFile::decodeName(QByteArray(target, int(size)));
            // The link was not pushed, so a relative target goes on from the folder that holds it.
            // For /a/b/c with b linking to ../d, the names left become "..", "d", "c", and the
            // walk ends at /d/c.
            names = targetPath.split('/', Qt::SkipEmptyParts) + names;
            if (QDir::isAbsolutePath(targetPath)) {
                while (way.size() > 1) {
                    ::close(way.back().descriptor);
                    way.pop_back();
                }
            }
            continue;
        }
        if (!S_ISDIR(step.status.st_mode)) {
            ::close(descriptor);
            return fail(QString("%1 is not a folder").arg(next), true);
        }
        // The umask may have taken the user's own permissions away.
        if (isMade
            && ::chmod(QFile::encodeName(descriptorPathOf(descriptor)).constData(), S_IRWXU) == 0) {
            // The mode goes through /proc because fchmod() refuses an O_PATH descriptor. The
            // stored status must follow, since the next name is judged by it: under umask 0277 the
            // folder starts as 0500 and is now 0700.
            step.status.st_mode = (step.status.st_mode & ~07777) | S_IRWXU;
        }
        way.push_back(step);
    }

    const Step end = way.back();
    // Taken off first, so that the loop closes the folders on the way but not the one kept.
    way.pop_back();
    for (const Step &step : way)
        ::close(step.descriptor);
    m_descriptor = end.descriptor;
    m_status = end.status;
    m_path = end.path;
}

// The member initialisers have set m_descriptor to -1 by now, so the assignment finds nothing to
// close.
HeldFolder::HeldFolder(HeldFolder &&other) noexcept
{
    *this = std::move(other);
}

HeldFolder &HeldFolder::operator=(HeldFolder &&other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        // The -1 keeps the other object's destructor from closing the descriptor now held here.
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_path = std::move(other.m_path);
        m_status = other.m_status;
        m_problem = std::move(other.m_problem);
        m_isUnreachable = other.m_isUnreachable;
    }
    return *this;
}

HeldFolder::~HeldFolder()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

QString HeldFolder::descriptorPath() const
{
    return isOpen() ? descriptorPathOf(m_descriptor) : QString();
}

} // namespace desktop
