#include "support/private_desktop.h"

#include <QRandomGenerator>

namespace {

// Adds the cookie for the display to the authority file.
void addCookie(const QString &authority, const QByteArray &display, const QString &cookie)
{
    if (QProcess::execute("xauth",
                          {"-q", "-f", authority, "add", display, "MIT-MAGIC-COOKIE-1", cookie})
        != 0)
        qFatal("xauth could not write %s", qUtf8Printable(authority));
}

// Starts a program that ends with this process, even if that crashes, and waits for its first line.
QByteArray startAndReadLine(QProcess &process, const QStringList &command)
{
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start("setpriv", QStringList{"--pdeathsig", "TERM"} + command);
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(60000))
            qFatal("%s did not start", qUtf8Printable(command.first()));
    }
    return process.readLine().trimmed();
}

void stop(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished();
    }
}

} // namespace

PrivateDesktop::PrivateDesktop(const QSize &screen)
    : PrivateDesktop(QList<QRect>{QRect(QPoint(), screen)})
{
}

PrivateDesktop::PrivateDesktop(const QList<QRect> &monitors)
    : m_authority(m_authorityFolder.filePath("authority"))
{
    for (int i = 0; i < 4; ++i)
        m_cookie += QString("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QChar('0'));
    if (QFile file(m_authority); !file.open(QIODevice::WriteOnly))
        qFatal("%s cannot be made", qUtf8Printable(m_authority));
    // The server reads its cookies at its start, whatever display they name.
    addCookie(m_authority, ":0", m_cookie);
    const QStringList common{"-auth", m_authority, "-nolisten", "tcp", "-dpi", "96", "-noreset"};
    QByteArray number;
    if (monitors.size() == 1) {
        const QString geometry =
            QString("%1x%2x24").arg(monitors[0].width()).arg(monitors[0].height());
        number = startServer(m_server, QStringList{"Xvfb", "-screen", "0", geometry} + common);
    } else {
        // Xvfb has one output, and Qt 5 takes its screens from the outputs, not from the monitors
        // that RandR may cut an output into. A nested server with a screen for each monitor, joined
        // by Xinerama and without RandR, is what Qt and the window manager both read as monitors.
        QRect whole;
        for (const QRect &monitor : monitors)
            whole |= monitor;
        const QString outerGeometry =
            QString("%1x%2x24").arg(whole.right() + 1).arg(whole.bottom() + 1);
        const QByteArray outer =
            startServer(m_outerServer, QStringList{"Xvfb", "-screen", "0", outerGeometry} + common);
        qputenv("DISPLAY", ':' + outer);
        QStringList nested{"Xephyr", "+xinerama", "-extension", "RANDR", "-no-host-grab"};
        for (const QRect &monitor : monitors) {
            if (monitor != monitors.first())
                nested << "-origin" << QString("%1,%2").arg(monitor.x()).arg(monitor.y());
            nested << "-screen" << QString("%1x%2").arg(monitor.width()).arg(monitor.height());
        }
        number = startServer(m_server, nested + common);
    }
    qputenv("DISPLAY", ':' + number);
    startAndReadLine(m_windowManager, {"openbox", "--sm-disable", "--startup", "echo ready"});
}

QByteArray PrivateDesktop::startServer(QProcess &server, const QStringList &command)
{
    const QByteArray number =
        startAndReadLine(server, QStringList{command.first(), "-displayfd", "1"} + command.mid(1));
    addCookie(m_authority, ':' + number, m_cookie);
    qputenv("XAUTHORITY", QFile::encodeName(m_authority));
    return number;
}

PrivateDesktop::~PrivateDesktop()
{
    stop(m_windowManager);
    stop(m_server);
    if (m_outerServer.state() != QProcess::NotRunning)
        stop(m_outerServer);
}
