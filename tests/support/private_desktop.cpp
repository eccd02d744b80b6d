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
{
    const QString geometry = QString("%1x%2x24").arg(screen.width()).arg(screen.height());
    const QString authority = m_authorityFolder.filePath("authority");
    QString cookie;
    for (int i = 0; i < 4; ++i)
        cookie += QString("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QChar('0'));
    if (QFile file(authority); !file.open(QIODevice::WriteOnly))
        qFatal("%s cannot be made", qUtf8Printable(authority));
    // The server reads its cookies at its start, whatever display they name.
    addCookie(authority, ":0", cookie);
    const QByteArray number =
        startAndReadLine(m_server,
                         {"Xvfb", "-displayfd", "1", "-auth", authority, "-nolisten", "tcp",
                          "-screen", "0", geometry, "-dpi", "96", "-noreset"});
    addCookie(authority, ':' + number, cookie);
    qputenv("DISPLAY", ':' + number);
    qputenv("XAUTHORITY", QFile::encodeName(authority));
    startAndReadLine(m_windowManager, {"openbox", "--sm-disable", "--startup", "echo ready"});
}

PrivateDesktop::~PrivateDesktop()
{
    stop(m_windowManager);
    stop(m_server);
}
