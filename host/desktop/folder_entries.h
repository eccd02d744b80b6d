#pragma once

#include <QStringList>

namespace desktop {

// The names of the entries in a folder that start with `prefix`, in no particular order, read with
// a few system calls; empty when the folder cannot be read.
QStringList entriesStartingWith(const QString &folder, const QString &prefix);

} // namespace desktop
