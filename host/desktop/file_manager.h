#pragma once

#include <QString>

namespace desktop {

// Asks the desktop's file manager to show a file, selected in its folder. False when the session
// has no file manager that can be asked.
bool showInFileManager(const QString &absolutePath);

} // namespace desktop
