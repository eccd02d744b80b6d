// The widget service across processes: a task's round trip, a crowd of processes, a failover, and
// the time from a request to its window.

#include "bare_echo.h"
#include "screen_windows.h"
#include "support/fixture.h"
#include "support/host_process.h"
#include "support/library.h"
#include "support/widget_server.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <list>

using namespace KNuvCloudWidgetsGlobalDef;

namespace {

constexpr int crowdSize = 50;
constexpr int tasksEach = 150;

void waitForEvents(const std::function<bool()> &condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// These hosts open no window, so they need no browser engine.
void startHosts(std::list<HostProcess> &hosts, int count)
{
    configureHost("preloadWebEngine", false);
    for (int i = 0; i < count; ++i)
        hosts.emplace_back("", HostProcess::DontWait);
    for (HostProcess &host : hosts)
        host.takeEvent("ready");
}

// False when the question was answered at once, for want of a connection.
bool askServer(KNuvCloudWidgetsProxyBase &proxy)
{
    bool answered = false;
    proxy.getIsExistWidget(WidgetTypeDef::KNuvCloudWidgetType_TestWindow,
                           WidgetProcessMode_ViaServer, [&](bool) { answered = true; });
    const bool sent = !answered;
    waitForEvents([&] { return answered; });
    return sent;
}

// Gives the processes of one measure a profile, and so a server, of their own.
class OwnProfile
{
public:
    explicit OwnProfile(const QString &name)
    {
        if (!pelo::profile::activate(pelo::profile::path(name)).isEmpty())
            qFatal("cannot create a profile");
    }
    ~OwnProfile() { Q_UNUSED(pelo::profile::activate(m_previous)) }

private:
    const QString m_previous = pelo::profile::directory();
};

void widgetTask(benchmark::State &state)
{
    std::list<HostProcess> server;
    startHosts(server, 1);
    const auto proxy = createProxyFromLibrary();
    if (!waitUntil([&] { return askServer(*proxy); })
        || widgetServer::pid() != server.front().pid()) {
        return state.SkipWithError("the server is not in another process");
    }

    for (auto _ : state) {
        if (!askServer(*proxy))
            state.SkipWithError("the connection was lost");
    }
}

// A hidden window that the server knows tells its answers from the "no" of a task that failed.
void giveTheServerAWindow(HostProcess &host)
{
    host.show({{"type", 1}, {"remote", true}, {"ext", QJsonObject{{"widgetCustomVisible", true}}}});
    host.exists(1, true);
}

void crowd(benchmark::State &state)
{
    const OwnProfile profile("crowd");
    std::list<HostProcess> hosts;
    for (auto _ : state) {
        startHosts(hosts, crowdSize);
        giveTheServerAWindow(hosts.front());
        for (HostProcess &host : hosts) {
            for (int i = 0; i < tasksEach; ++i)
                host.send({{"op", "exists"}, {"type", 1}, {"remote", true}});
        }
        int answered = 0;
        for (HostProcess &host : hosts) {
            for (int i = 0; i < tasksEach; ++i)
                answered += host.takeEvent("exists")["value"].toBool();
        }
        state.counters["servers"] = widgetServer::listenerCount();
        state.counters["tasks_answered"] = answered;
        if (widgetServer::listenerCount() != 1 || answered != crowdSize * tasksEach)
            state.SkipWithError("not one server, or tasks went unanswered");
    }
    for (HostProcess &host : hosts)
        host.process().closeWriteChannel();
}

void failover(benchmark::State &state)
{
    const OwnProfile profile("failover");
    std::list<HostProcess> server, survivors;
    startHosts(server, 1);
    startHosts(survivors, 2);
    giveTheServerAWindow(survivors.front());

    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        server.front().kill();
        // A task sent before its process has seen the disconnect is lost, so none is waited for.
        HostProcess &asker = survivors.back();
        const bool recovered = waitUntil([&] {
            asker.send({{"op", "exists"}, {"type", 1}, {"remote", true}});
            const QList<QJsonObject> answers = asker.takeEvents("exists");
            return std::any_of(answers.begin(), answers.end(),
                               [](const QJsonObject &answer) { return answer["value"].toBool(); });
        });
        if (!recovered)
            state.SkipWithError("no new server");
        state.counters["ms"] = double(timer.elapsed());
    }
}

// A requester asks for test windows, which another process shows after it has claimed each, or,
// for the floor, which the requester shows in its own process without asking the server. Both are
// timed until the window is on the screen.
void requestToWindow(benchmark::State &state, const QString &name, bool remote)
{
    const OwnProfile profile(name);
    configureHost("preloadWebEngine", false);
    HostProcess::installRules("[KNuvCloudWidgetType_TestWindow]\n"
                              "asker\\level=10\nasker\\allowShowOuterWidget=true\n"
                              "shower\\level=20\nshower\\allowShowWidgetByOuter=true\n");
    HostProcess shower("shower");
    HostProcess asker("asker");
    int argument = 0;
    for (auto _ : state) {
        asker.send({{"op", "show"},
                    {"type", 1},
                    {"remote", remote},
                    {"byCaller", true},
                    {"independence", 2},
                    {"args", QJsonObject{{"n", ++argument}}},
                    {"fields", QJsonArray{"n"}}});
        const QString id = asker.takeEvent("shown")["id"].toString();
        if (!waitUntil([&] { return windowsOnScreenByRole().contains(id); }))
            state.SkipWithError("the window did not come");

        state.PauseTiming();
        asker.send({{"op", "closeAll"}, {"remote", remote}});
        asker.takeEvent("closed");
        if (!waitUntil([&] { return !windowsOnScreenByRole().contains(id); }))
            state.SkipWithError("the window did not go");
        state.ResumeTiming();
    }
}

void requestToWindowElsewhere(benchmark::State &state)
{
    requestToWindow(state, "elsewhere", true);
}

void requestToWindowHere(benchmark::State &state)
{
    requestToWindow(state, "here", false);
}

BENCHMARK(requestToWindowElsewhere)->Name("widget_window_elsewhere")->Iterations(300);
BENCHMARK(requestToWindowHere)->Name("widget_window_elsewhere/floor")->Iterations(300);
BENCHMARK(crowd)->Name("widget_crowd")->Iterations(1);
BENCHMARK(failover)->Name("widget_failover")->Iterations(1);
// A fixed count, so that it runs once: when its server ends, this process takes that role for good.
BENCHMARK(widgetTask)->Name("widget_task")->Iterations(20000);
BENCHMARK(bareEcho)->Name("widget_task/floor")->Iterations(20000);

} // namespace
