#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace desktop {

// A lock between processes that ends with its object or its process, however that ends.
class FileLock
{
public:
    enum Mode { Shared, Exclusive };

    explicit FileLock(const QString &path);
    ~FileLock();

    [[nodiscard]] bool tryLock(Mode mode);
    // Waits as long as another holds it: not for the GUI thread, unless the holders are known to
    // hold it briefly. tryLock() again from the event loop where a holder may be stuck.
    bool lock(Mode mode);

    // Whether its file could be opened: a process out of descriptors has none.
    bool isOpen() const { return m_descriptor >= 0; }

    // Asks without taking the lock, so that asking never makes another's attempt fail.
    static bool isHeld(const QString &path);
    // Whether another object or process holds the lock; none where it could not be asked.
    std::optional<bool> isHeldByAnother() const;

    // Whoever holds the lock may leave the next holder a note, of no null bytes, in the lock's
    // file. It stays when the process ends without taking it back; an empty one is no note.
    QByteArray note() const;
    bool setNote(const QByteArray &note);

private:
    Q_DISABLE_COPY_MOVE(FileLock)

    int m_descriptor;
};

} // namespace desktop
