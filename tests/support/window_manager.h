#pragma once

#include <QtGlobal>

// Asks the window manager to maximise a window, as a pager or a key of the window manager does,
// and returns once the window manager has dealt with the request, whatever it made of it. False
// where the request could not be sent or had no answer.
[[nodiscard]] bool askWindowManagerToMaximise(quintptr window);

#include <QRect>

// Where the window lies on the screen, and the screen itself, in the X server's own pixels, which
// are the device's: Qt's own scaling rounds its lengths on the way there. Null where the window
// is gone.
QRect nativeGeometry(quintptr window);
QRect nativeScreenGeometry();
