#pragma once

#include <QProcess>
#include <QSize>
#include <QTemporaryDir>

// An X server and a window manager for this process alone, for tests that need the pointer, the
// focus, the stacking order or the clipboard. Made before the application object. Like the
// scripts' display, it takes only the connections of those who can read its cookie.
class PrivateDesktop
{
public:
    explicit PrivateDesktop(const QSize &screen = {1600, 1200});
    ~PrivateDesktop();

private:
    // Only the user may enter it.
    QTemporaryDir m_authorityFolder;
    QProcess m_server;
    QProcess m_windowManager;
};
