#pragma once

#include <QProcess>
#include <QSize>

// An X server and a window manager for this process alone, for tests that need the pointer, the
// focus, the stacking order or the clipboard. Made before the application object.
class PrivateDesktop
{
public:
    explicit PrivateDesktop(const QSize &screen = {1600, 1200});
    ~PrivateDesktop();

private:
    QProcess m_server;
    QProcess m_windowManager;
};
