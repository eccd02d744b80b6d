#pragma once

#include <QString>

#include <sys/stat.h>

namespace desktop {

// A folder reached from "/" one name at a time and then held open, so that later uses find what
// was checked on the way: they go through the descriptor, never through the name again. The way
// takes a link or a folder only where no other account can have put it there or changed it: it
// belongs to the user or to root, and the folder that holds it is one that nobody else may write,
// or a sticky one.
class HeldFolder
{
public:
    enum Creation { ExistingOnly, MakeMissing };

    HeldFolder() = default;
    // With MakeMissing, the folders that are missing on the way are made, only the user may enter
    // them whatever the umask. The folder's own owner is not checked: see status().
    HeldFolder(const QString &absolutePath, Creation creation);
    HeldFolder(HeldFolder &&other) noexcept;
    HeldFolder &operator=(HeldFolder &&other) noexcept;
    ~HeldFolder();

    bool isOpen() const { return m_descriptor >= 0; }
    // Opened with O_PATH: a base for openat() and the like.
    int descriptor() const { return m_descriptor; }
    // The way without its links and dots, as it was checked.
    QString path() const { return m_path; }
    // A name for Qt's classes, which take paths: /proc/self/fd/N leads to the folder held, and
    // nobody can swap it for another.
    QString descriptorPath() const;
    const struct stat &status() const { return m_status; }
    // Why the folder is not held, naming the step of the way that failed; empty when it is.
    QString problem() const { return m_problem; }
    // Whether the problem is that a folder could not be made or opened, rather than another
    // account's hand on the way.
    bool isUnreachable() const { return m_isUnreachable; }

private:
    void hold(const QString &absolutePath, Creation creation);

    int m_descriptor = -1;
    QString m_path;
    struct stat m_status = {};
    QString m_problem;
    bool m_isUnreachable = false;
};

} // namespace desktop
