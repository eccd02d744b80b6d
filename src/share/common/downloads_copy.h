#pragma once

#include <QString>

#include <functional>

class QObject;

// Placing a copy of a document in the user's Downloads folder.
namespace KNuvShare {

// The last component of a name that came from outside; empty when that names no file.
QString plainFileName(const QString &name);

// Creates the folder when it is missing, with those above it, as folders that others may read but
// not write.
QString downloadsFolder();

struct DownloadsCopy
{
    bool succeeded = false;
    QString path;
    int namesTried = 0;
    // Why the copy was not made, as the log line gave it; empty when it was, or had no name.
    QString problem;
};

// The copy is named after the plain `fileName`, or "plan(1).docx", "plan(2).docx"... when that is
// taken, on the disk or by a copy of this process still under way; a name that would then be too
// long for the file system is shortened at the end of its stem, keeping a character that can be
// seen. It appears whole or not at all, with permissions that let no other account write it, and
// replaces nothing. A copy that cannot be made says why in one log line.
DownloadsCopy copyToDownloads(const QString &source, const QString &fileName);

// The same copy on a worker thread, for a copy can take seconds. `done` runs on the thread of
// `receiver`, and not at all once `receiver` is gone; the copy itself is then still made.
void copyToDownloadsInBackground(const QString &source, const QString &fileName, QObject *receiver,
                                 std::function<void(const DownloadsCopy &)> done);

} // namespace KNuvShare
