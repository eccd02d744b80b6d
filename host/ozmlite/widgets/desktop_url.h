#pragma once

#include <QUrl>

namespace ozmlite {

// Hands an address to the desktop's program for its scheme. The journal "commands" names that
// program "urlHandler".
void openOnDesktop(const QUrl &url, bool bringToFront = true);

} // namespace ozmlite
