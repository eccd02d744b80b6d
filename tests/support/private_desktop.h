#pragma once

#include <QList>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>

// An X server and a window manager for this process alone, for tests that need the pointer, the
// focus, the stacking order or the clipboard. Made before the application object. Like the
// scripts' display, it takes only the connections of those who can read its cookie.
class PrivateDesktop
{
public:
    explicit PrivateDesktop(const QSize &screen = {1600, 1200});
    // One screen cut into monitors, the first of them the primary, as a desktop of several
    // monitors is: the window manager and Qt see each with its own geometry.
    explicit PrivateDesktop(const QList<QRect> &monitors);
    ~PrivateDesktop();

private:
    QByteArray startServer(QProcess &server, const QStringList &command);

    // Only the user may enter it.
    QTemporaryDir m_authorityFolder;
    QString m_authority;
    QString m_cookie;
    // For several monitors, the display on which the nested server draws them.
    QProcess m_outerServer;
    QProcess m_server;
    QProcess m_windowManager;
};
