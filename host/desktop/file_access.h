#pragma once

#include <QString>

namespace desktop {

// False only when nothing is known to be there: a path that may not be looked at counts as present.
bool isPathAccessible(const QString &path);

} // namespace desktop
