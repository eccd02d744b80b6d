// From a request to the kept share window until its open-share page is painted, against a bare
// dialog's time to its first paint.

#include "host_page_server.h"
#include "paint_waiter.h"
#include "share_request.h"

#include "support/library.h"
#include "support/sync_service.h"

#include <QApplication>
#include <QDialog>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace KNuvCloudWidgetsGlobalDef;

namespace {

// What follows a close, in the window and at the display, must not run into the next measurement.
constexpr int settleMs = 30;
// The first opening preloads the web pages.
constexpr int preloadMs = 3000;

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Seconds from `open` until the window has painted the widget; below 0 when nothing was.
double secondsToPaint(PaintWaiter &waiter, const std::function<void()> &open)
{
    const auto start = std::chrono::steady_clock::now();
    QWidget *window = waiter.wait(open);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!window)
        return -1;
    QTest::qWait(settleMs);
    window->close();
    QTest::qWait(settleMs);
    return seconds;
}

void openBareDialog()
{
    auto *dialog = new QDialog;
    dialog->setObjectName("bare");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->resize(460, 326);
    dialog->show();
}

// The reopening and the bare dialog take turns, so that whatever else the machine does slows both
// alike.
void dialogReopen(benchmark::State &state)
{
    const HostPageServer pages;
    if (!pages.isProven())
        return state.SkipWithError("the page server did not prove itself");
    SyncService service;
    const ShowWidgetArg request = shareDialogRequest(service.addFile());
    const auto proxy = createProxyFromLibrary();
    const auto open = [&] { proxy->showWidget(nullptr, WidgetProcessMode_InProcess, request); };

    const std::unique_ptr<QWidget> window(PaintWaiter("Page_OpenShare").wait(open));
    if (!window)
        return state.SkipWithError("the window did not open");
    QTest::qWait(preloadMs);
    window->close();

    PaintWaiter share("Page_OpenShare");
    PaintWaiter bare("bare");
    std::vector<double> times;
    std::vector<double> floors;
    for (auto _ : state) {
        const double seconds = secondsToPaint(share, open);
        const double floor = secondsToPaint(bare, openBareDialog);
        if (seconds < 0 || floor < 0)
            return state.SkipWithError("nothing was painted");
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        floors.push_back(floor);
    }
    // A paint that waited for another program counts as little as the fastest ones.
    state.counters["seconds"] = median(times);
    state.counters["floor"] = median(floors);
}

BENCHMARK(dialogReopen)->Name("dialog_reopen")->UseManualTime()->Iterations(40)->Repetitions(3);

} // namespace
