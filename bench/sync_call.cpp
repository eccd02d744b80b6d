// A generic request to the real sync service and back into the slot, against a bare echo over a
// local socket between two processes. The two take turns in one process, so that whatever else
// the machine does slows both alike.

#include "bare_echo.h"
#include "zephclient/service_call.h"

#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/core_application.h>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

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

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void syncCall(benchmark::State &state)
{
    KCoreApplication::getCloudSvrProxy()->ensureService();
    EchoPeer echo;
    if (!echo.isConnected())
        return state.SkipWithError("the echoing process did not connect");
    Caller caller;
    bool ok = true;
    std::vector<double> times;
    std::vector<double> floors;
    for (auto _ : state) {
        floors.push_back(secondsOf([&] { echo.roundTrip(); }));
        times.push_back(secondsOf([&] { ok = caller.call(); }));
        state.SetIterationTime(times.back());
        if (!ok)
            return state.SkipWithError("the sync service did not answer");
    }
    // A round trip that waited for another program counts as little as the fastest ones.
    state.counters["seconds"] = median(times);
    state.counters["floor"] = median(floors);
}

} // namespace

BENCHMARK(syncCall)->Name("sync_call")->UseManualTime()->MinTime(0.2)->Repetitions(21);

#include "sync_call.moc"
