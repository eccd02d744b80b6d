// page_switch: from setWebPageType on a preloaded page until its script reports back. The floor
// loads the same page in a new view.

#include "core/skin.h"
#include "host_page_server.h"
#include "share/webpages/preload_web_page.h"
#include "support/sync_service.h"

#include <QEventLoop>

#include <benchmark/benchmark.h>

namespace {

constexpr int limitMs = 30000;

// The members are built before the constructor's body, which needs the service, and a benchmark's
// page is declared after its Cloud, so it is gone before the setting is put back and the server
// stops.
struct Cloud
{
    Cloud()
    {
        KNuvCloudSkin::instance();
        service.addFile({{"id", "1001"}, {"link", QJsonObject()}});
        // Otherwise the next page would adopt this one's view.
        configureHost("unavailable/libraries", true);
    }
    ~Cloud() { configureHost("unavailable/libraries", false); }

    HostPageServer server;
    SyncService service;
};

std::unique_ptr<KNuvSharePreLoadWebPage> createPage()
{
    // The id has to match the file that Cloud adds.
    auto page = std::make_unique<KNuvSharePreLoadWebPage>("Page_WeChat", WebType::Components, true,
                                                          QJsonObject{{"fileId", "1001"}});
    page->show();
    return page;
}

void serve(benchmark::State &state, KNuvSharePreLoadWebPage &page, ShareEnum::PageType type)
{
    QEventLoop loop;
    QObject::connect(&page, &KNuvSharePreLoadWebPage::sig_pageNotify, &loop, &QEventLoop::quit);
    // The loop is the timer's context, so a page that reports in time takes the pending timeout
    // away with the loop. A report ends exec() with 0, the timeout with 1.
    QTimer::singleShot(limitMs, &loop, [&loop] { loop.exit(1); });
    page.setWebPageType(type);
    if (loop.exec() != 0)
        state.SkipWithError("the page did not report");
}

void pageSwitch(benchmark::State &state)
{
    const Cloud cloud;
    const auto page = createPage();
    // The first load stays outside the timed loop and leaves the page on WeChat. Turn 1 then goes
    // to QQ and turn 2 back, so no iteration asks for the type already shown.
    serve(state, *page, ShareEnum::Page_WeChat);

    int turn = 0;
    for (auto _ : state)
        serve(state, *page, ++turn % 2 ? ShareEnum::Page_QQ : ShareEnum::Page_WeChat);
}

void newView(benchmark::State &state)
{
    const Cloud cloud;
    auto page = createPage();
    serve(state, *page, ShareEnum::Page_WeChat);

    for (auto _ : state) {
        state.PauseTiming();
        // Deleted while the clock stands; assigning over the old page would put its destruction
        // into the measured time.
        page.reset();
        state.ResumeTiming();
        page = createPage();
        serve(state, *page, ShareEnum::Page_WeChat);
    }
}

BENCHMARK(pageSwitch)->Name("page_switch")->Iterations(100)->UseRealTime();
BENCHMARK(newView)->Name("page_switch/floor")->Iterations(10)->UseRealTime();

} // namespace
