#pragma once

#include <QString>

namespace desktop {

// Creates, if need be, a directory with a short path that only this user can enter: the place for
// sockets and locks. Empty when someone else holds its name.
QString privateRuntimeDirectory();

} // namespace desktop
