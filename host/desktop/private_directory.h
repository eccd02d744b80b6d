#pragma once

#include <QString>

namespace desktop {

struct RuntimeDirectory
{
    // Empty when there is none.
    QString path;
    // What was done to have one, for the log, or nothing.
    QString note;
};

// Creates, if need be, a directory with a short path that only this user can enter: the place for
// sockets and locks. It is nuv-UID in $XDG_RUNTIME_DIR, else in the temporary folder. Where that
// name is taken, or is not a folder of the user's own, or lies where another account could rename
// it (in a folder that others may write and that is not sticky, or on a way that others control),
// it is .nuv-UID in the home folder, where no other account can make it first; without
// $XDG_RUNTIME_DIR that place, once made, is kept, so that all processes of the user keep finding
// each other. A folder of the user's own that others may enter is made private.
RuntimeDirectory privateRuntimeDirectory();

} // namespace desktop
