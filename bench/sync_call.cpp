// A generic request to the real sync service and back into the slot, against a bare echo over a
// local socket between two processes.

#include "support/fixture.h"
#include "zephclient/service_call.h"

#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/core_application.h>
#include <pelo/profile.h>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

#include <benchmark/benchmark.h>

namespace {

class Caller : public QObject
{
    Q_OBJECT

public:
    bool call()
    {
        m_ok.reset();
        callService("getUserIdentityInfo", {{"forceRpc", "true"}}, this, "slot_reply");
        while (!m_ok)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return *m_ok;
    }

private slots:
    void slot_reply(bool ok, const QString &, const ZephIpcResult &) { m_ok = ok; }

private:
    std::optional<bool> m_ok;
};

void syncCall(benchmark::State &state)
{
    KCoreApplication::getCloudSvrProxy()->ensureService();
    Caller caller;
    for (auto _ : state) {
        if (!caller.call())
            return state.SkipWithError("the sync service did not answer");
    }
}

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

} // namespace

BENCHMARK(syncCall)->Name("sync_call")->UseRealTime()->MinTime(0.2)->Repetitions(5);
BENCHMARK(bareEcho)->Name("sync_call/floor")->UseRealTime()->MinTime(0.2)->Repetitions(5);

#include "sync_call.moc"
