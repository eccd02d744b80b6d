// A generic request to the real sync service and back into the slot, against a bare echo over a
// local socket between two processes. The two take turns in one process, so that whatever else
// the machine does slows both alike.

#include "bare_echo.h"
#include "zephclient/service_call.h"

#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/core_application.h>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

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

template<typename Call>
double secondsOf(const Call &call)
{
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void syncCall(benchmark::State &state)
{
    KCoreApplication::getCloudSvrProxy()->ensureService();
    EchoPeer echo;
    if (!echo.isConnected())
        return state.SkipWithError("the echoing process did not connect");
    Caller caller;
    bool ok = true;
    double floorSeconds = 0;
    for (auto _ : state) {
        floorSeconds += secondsOf([&] { echo.roundTrip(); });
        state.SetIterationTime(secondsOf([&] { ok = caller.call(); }));
        if (!ok)
            return state.SkipWithError("the sync service did not answer");
    }
    state.counters["floor"] = floorSeconds / double(state.iterations());
}

} // namespace

BENCHMARK(syncCall)->Name("sync_call")->UseManualTime()->MinTime(0.5)->Repetitions(9);

#include "sync_call.moc"
