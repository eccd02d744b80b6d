/*
 * Reads the folder entry by entry and compares names as encoded bytes, so only the matches are
 * decoded.
 */
#include "desktop/folder_entries.h"

#include <QFile>

#include <cstring>
#include <dirent.h>

namespace desktop {

QStringList entriesStartingWith(const QString &folder, const QString &prefix)
{
    DIR *entries = ::opendir(QFile::encodeName(folder).constData());
    if (!entries)
        return {};
    const QByteArray start = QFile::encodeName(prefix);
    QStringList names;
    while (const dirent *entry = ::readdir(entries)) {
        // An empty prefix compares no bytes and so matches each entry, "." and ".." included.
        if (std::strncmp(entry->d_name, start.constData(), size_t(start.size())) == 0)
            names.append(QFile::decodeName(entry->d_name));
    }
    ::closedir(entries);
    return names;
}

} // namespace desktop
