#pragma once

#include <QByteArray>
#include <QRect>

// Top-level windows by native id, whichever process owns them. For the GUI thread.
namespace desktop {

using WindowId = quintptr;

bool isWindow(WindowId window);

// The window's area on the screen, in pixels; null when there is no such window.
QRect windowGeometry(WindowId window);

// Has the window manager tell the window's owner where it is, without changing anything.
void requestPositionNotice(WindowId window);

WindowId activeWindow();

// Whether no visible window lies between the two.
bool isDirectlyAbove(WindowId window, WindowId sibling);

// Change the stacking order without moving the focus.
void placeAbove(WindowId window, WindowId sibling);
void placeBelow(WindowId window, WindowId sibling);

// Brings the window to the front and gives it the focus. Returns the system's error code, or 0.
int switchToWindow(WindowId window);

// What a message handed to QWidget::nativeEvent says about the window.
struct WindowNotice
{
    enum Kind { Other, Configured, Focused };

    Kind kind = Other;
    QRect geometry; // for Configured
    WindowId window = 0; // for Focused
};
WindowNotice readWindowNotice(const QByteArray &eventType, const void *message);

} // namespace desktop
