/*
 * Times a 100-byte message to a child process and back. The connection is made once, before the
 * timed loop, and roundTrip() needs it, so bareEcho() checks isConnected() first.
 */
#include "bare_echo.h"

#include "support/fixture.h"

#include <QCoreApplication>
#include <QLocalSocket>

namespace {

const QByteArray message(100, 'x');

} // namespace

EchoPeer::EchoPeer()
{
    m_server.listen(pelo::profile::runtimePath("echo"));
    m_peer.start(programPath("bench_echo"), {m_server.fullServerName()});
    if (m_server.waitForNewConnection(30000))
        m_socket = m_server.nextPendingConnection();
}

EchoPeer::~EchoPeer()
{
    if (m_socket)
        m_socket->close();
    m_peer.waitForFinished();
}

void EchoPeer::roundTrip()
{
    m_socket->write(message);
    m_socket->flush();
    // The echo can come in pieces; leaving before all 100 bytes are in would count the rest toward
    // the next trip.
    while (m_socket->bytesAvailable() < message.size())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_socket->readAll();
}

void bareEcho(benchmark::State &state)
{
    EchoPeer echo;
    if (!echo.isConnected())
        return state.SkipWithError("the echoing process did not connect");
    for (auto _ : state)
        echo.roundTrip();
}
