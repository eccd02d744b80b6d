// A generic request to the real sync service and back into the slot, against a bare echo over a
// local socket between two processes.

#include "bare_echo.h"
#include "zephclient/service_call.h"

#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/core_application.h>

#include <QCoreApplication>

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

} // namespace

BENCHMARK(syncCall)->Name("sync_call")->UseRealTime()->MinTime(0.2)->Repetitions(5);
BENCHMARK(bareEcho)->Name("sync_call/floor")->UseRealTime()->MinTime(0.2)->Repetitions(5);

#include "sync_call.moc"
