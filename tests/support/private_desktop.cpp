#include "support/private_desktop.h"

namespace {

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
    const QByteArray number = startAndReadLine(
        m_server, {"Xvfb", "-displayfd", "1", "-screen", "0", geometry, "-dpi", "96", "-noreset"});
    qputenv("DISPLAY", ':' + number);
    startAndReadLine(m_windowManager, {"openbox", "--sm-disable", "--startup", "echo ready"});
}

PrivateDesktop::~PrivateDesktop()
{
    stop(m_windowManager);
    stop(m_server);
}
