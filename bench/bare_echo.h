#pragma once

#include <QLocalServer>
#include <QProcess>

#include <benchmark/benchmark.h>

class QLocalSocket;

// The floor of every request to another process: a short message there and back on a local socket,
// to a process that sends back what it gets.
class EchoPeer
{
public:
    EchoPeer();
    ~EchoPeer();

    bool isConnected() const { return m_socket != nullptr; }
    void roundTrip();

private:
    QLocalServer m_server;
    QProcess m_peer;
    QLocalSocket *m_socket = nullptr;
};

void bareEcho(benchmark::State &state);
