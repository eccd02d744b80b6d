#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// Files that are replaced whole or not at all: a write that cannot complete, as on a full disk,
// leaves the old file as it was.
namespace desktop {

// Sees that all `size` bytes written to a QSaveFile have reached the disk, and discards the file
// when they have not. Returns what went wrong, or nothing; commit() may follow.
QString flushWhole(QSaveFile &file, qint64 size);

// Ends a QSaveFile that was written with `size` bytes: puts it in the old file's place when every
// byte reached the disk, and discards it otherwise. Returns what went wrong, or nothing.
QString commitWhole(QSaveFile &file, qint64 size);

// Replaces the file at `path` with `content`, as a file that only the user may read or write.
// Returns what went wrong, or nothing.
QString replaceFile(const QString &path, const QByteArray &content);

} // namespace desktop
