#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QSaveFile;

// Files that are replaced whole or not at all: a write that cannot complete, as on a full disk,
// leaves the old file as it was.
namespace desktop {

// Sees that all `size` bytes written to a QSaveFile have reached the disk, and discards the file
// when they have not. Returns what went wrong, or nothing; commit() may follow.
QString flushWhole(QSaveFile &file, qint64 size);

// Writes to a QSaveFile, and then sends it on to the disk, on a thread of its own, so that a slow
// or busy disk holds up only that thread: the caller hands over pieces without waiting, and its
// commit() finds nothing left to write. The thread holds a descriptor of its own, so the file may
// be discarded meanwhile, which drops what was not yet written.
class DiskWrite
{
public:
    // Nothing may have been written to the file yet, nor be written to it but through this.
    explicit DiskWrite(QSaveFile &file);
    ~DiskWrite();
    DiskWrite(const DiskWrite &) = delete;
    DiskWrite &operator=(const DiskWrite &) = delete;

    // While enough pieces wait to be written, the next had better wait too.
    bool isBusy() const;
    void write(const QByteArray &piece);
    // No piece follows; what remains goes to the disk.
    void finish();
    // What went wrong as soon as anything has; else nothing until finish() and the disk are done,
    // and then an empty text.
    std::optional<QString> outcome() const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

// Ends a QSaveFile that was written with `size` bytes: puts it in the old file's place when every
// byte reached the disk, and discards it otherwise. Returns what went wrong, or nothing.
QString commitWhole(QSaveFile &file, qint64 size);

// Replaces the file at `path` with `content`, as a file that only the user may read or write; a
// link there is neither followed nor replaced. Returns what went wrong, or nothing.
QString replaceFile(const QString &path, const QByteArray &content);

} // namespace desktop
