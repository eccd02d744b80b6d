#pragma once

#include <QString>

#include <optional>

namespace desktop {

// The address of a symbol, null if it is missing, in a shared library that the process has already
// loaded. Nothing when no library of that file name is loaded.
std::optional<QFunctionPointer> resolveInLoadedLibrary(const QString &fileName, const char *symbol);

// The file from which the code or data at `address` was loaded.
QString libraryFileOf(const void *address);

} // namespace desktop
