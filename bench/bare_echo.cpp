#include "bare_echo.h"

#include "support/fixture.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

void bareEcho(benchmark::State &state)
{
    QLocalServer server;
    server.listen(pelo::profile::runtimePath("echo"));
    QProcess peer;
    peer.start(programPath("bench_echo"), {server.fullServerName()});
    if (!server.waitForNewConnection(30000))
        return state.SkipWithError("the echoing process did not connect");

    QLocalSocket *socket = server.nextPendingConnection();
    const QByteArray message(100, 'x');
    for (auto _ : state) {
        socket->write(message);
        socket->flush();
        while (socket->bytesAvailable() < message.size())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        socket->readAll();
    }
    socket->close();
    peer.waitForFinished();
}
