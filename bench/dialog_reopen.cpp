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

using namespace KNuvCloudWidgetsGlobalDef;

namespace {

// What follows a close, in the window and at the display, must not run into the next measurement.
constexpr int settleMs = 30;
// The first opening preloads the web pages.
constexpr int preloadMs = 3000;

void measure(benchmark::State &state, const QString &widgetName, const std::function<void()> &open)
{
    PaintWaiter waiter(widgetName);
    for (auto _ : state) {
        QWidget *window = waiter.wait(open);
        if (!window)
            return state.SkipWithError("nothing was painted");
        state.PauseTiming();
        QTest::qWait(settleMs);
        window->close();
        QTest::qWait(settleMs);
        state.ResumeTiming();
    }
}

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
    measure(state, "Page_OpenShare", open);
}

void bareDialog(benchmark::State &state)
{
    measure(state, "bare", [] {
        auto *dialog = new QDialog;
        dialog->setObjectName("bare");
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->resize(460, 326);
        dialog->show();
    });
}

BENCHMARK(dialogReopen)->Name("dialog_reopen")->UseRealTime()->Iterations(40);
BENCHMARK(bareDialog)->Name("dialog_reopen/floor")->UseRealTime()->Iterations(40);

} // namespace
