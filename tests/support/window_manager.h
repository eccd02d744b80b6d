#pragma once

#include <QtGlobal>

// Asks the window manager to maximise a window, as a pager or a key of the window manager does,
// and returns once the window manager has dealt with the request, whatever it made of it. False
// where the request could not be sent or had no answer.
[[nodiscard]] bool askWindowManagerToMaximise(quintptr window);
