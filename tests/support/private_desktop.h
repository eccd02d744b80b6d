#pragma once

#include <QProcess>

// An X server and a window manager for this process alone, for tests that need the pointer, the
// focus, the stacking order or the clipboard. Made before the application object.
class PrivateDesktop
{
public:
    PrivateDesktop();
    ~PrivateDesktop();

private:
    QProcess m_server;
    QProcess m_windowManager;
};
