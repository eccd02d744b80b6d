#pragma once

#include <QtGlobal>

namespace desktop {

// Whether a process of this id exists, as far as this user can tell: also one of another user, and
// one that has ended and that its parent has not yet waited for.
bool isRunning(qint64 processId);

} // namespace desktop
