// Opens and closes the share dialog many times, and checks that threads, file descriptors, live
// objects and memory come back to the level that they had after the first cycles.

#include "paint_waiter.h"
#include "share_request.h"
#include "support/library.h"
#include "support/page_server.h"
#include "support/sync_service.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <atomic>
#include <unistd.h>

// Qt's hooks for object tools. Its header is private, but the table is exported as it stands.
extern quintptr Q_DECL_IMPORT qtHookData[];

using namespace KNuvCloudWidgetsGlobalDef;

namespace {

constexpr int cycles = 200;
// The first cycles fill caches and pools: the level is taken after them.
constexpr int warmUpCycles = 10;
// Timers and sockets come and go in a quiet process too; a leak of one object a cycle is 190.
constexpr int objectSlack = 20;
constexpr double rssLimitMb = 5;
// What a close leaves behind (deferred deletions, a page's last messages) before the next count.
constexpr int settleMs = 30;
constexpr int finalSettleMs = 2000;

enum HookIndex { AddQObject = 3, RemoveQObject = 4 };

std::atomic<long> liveObjects{0};
quintptr previousAdd = 0;
quintptr previousRemove = 0;

void objectAdded(QObject *object)
{
    ++liveObjects;
    if (previousAdd)
        reinterpret_cast<void (*)(QObject *)>(previousAdd)(object);
}

void objectRemoved(QObject *object)
{
    --liveObjects;
    if (previousRemove)
        reinterpret_cast<void (*)(QObject *)>(previousRemove)(object);
}

// Also counts, by a walk from the top-level widgets, the objects that existed before the hook.
long objectsInWidgetTrees()
{
    long count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += 1 + widget->findChildren<QObject *>().size();
    return count + qApp->findChildren<QObject *>().size();
}

struct Level
{
    long threads = 0;
    long descriptors = 0;
    long objects = 0;
    long treeObjects = 0;
    double rssMb = 0;
};

long entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size();
}

double residentMb()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

Level measureLevel()
{
    return {entries("/proc/self/task"), entries("/proc/self/fd"), liveObjects.load(),
            objectsInWidgetTrees(), residentMb()};
}

void dialogCycles(benchmark::State &state)
{
    previousAdd = std::exchange(qtHookData[AddQObject], reinterpret_cast<quintptr>(&objectAdded));
    previousRemove =
        std::exchange(qtHookData[RemoveQObject], reinterpret_cast<quintptr>(&objectRemoved));

    const PageServer pages;
    SyncService service;
    const ShowWidgetArg request = shareDialogRequest(service.addFile());
    auto proxy = createProxyFromLibrary();
    const auto open = [&] { proxy->showWidget(nullptr, WidgetProcessMode_InProcess, request); };

    Level before;
    Level after;
    PaintWaiter waiter("Page_OpenShare");
    for (auto _ : state) {
        for (int cycle = 0; cycle < cycles; ++cycle) {
            QWidget *window = waiter.wait(open);
            if (!window)
                return state.SkipWithError("the share dialog was not painted");
            QTest::qWait(settleMs);
            window->close();
            QTest::qWait(settleMs);
            if (cycle + 1 == warmUpCycles) {
                QTest::qWait(finalSettleMs);
                before = measureLevel();
            }
        }
        QTest::qWait(finalSettleMs);
        after = measureLevel();
    }
    qtHookData[AddQObject] = previousAdd;
    qtHookData[RemoveQObject] = previousRemove;

    state.counters["threads"] = double(before.threads);
    state.counters["threads_after"] = double(after.threads);
    state.counters["fds"] = double(before.descriptors);
    state.counters["fds_after"] = double(after.descriptors);
    // Counted from the start of the run: the level is what matters, not the number.
    state.counters["objects"] = double(before.objects);
    state.counters["objects_after"] = double(after.objects);
    state.counters["tree_objects"] = double(before.treeObjects);
    state.counters["tree_objects_after"] = double(after.treeObjects);
    state.counters["rss_mb"] = before.rssMb;
    state.counters["rss_mb_after"] = after.rssMb;

    QStringList faults;
    if (after.threads > before.threads)
        faults << QString("threads %1 -> %2").arg(before.threads).arg(after.threads);
    if (after.descriptors > before.descriptors)
        faults << QString("fds %1 -> %2").arg(before.descriptors).arg(after.descriptors);
    if (after.objects - before.objects >= objectSlack
        || after.treeObjects - before.treeObjects >= objectSlack) {
        faults << QString("objects +%1, in widget trees %2 -> %3")
                      .arg(after.objects - before.objects)
                      .arg(before.treeObjects)
                      .arg(after.treeObjects);
    }
    if (after.rssMb - before.rssMb >= rssLimitMb)
        faults << QString("rss %1 MB -> %2 MB").arg(before.rssMb).arg(after.rssMb);
    if (!faults.isEmpty())
        state.SkipWithError(("FAIL: " + faults.join(", ")).toStdString().c_str());
}

BENCHMARK(dialogCycles)->Name("dialog_cycles")->UseRealTime()->Iterations(1);

} // namespace
