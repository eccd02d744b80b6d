// Opens and closes each type of window many times, in this process and at the request of another
// process through the widget server, and checks that threads, file descriptors, live objects,
// native windows, renderer processes and memory come back to the level that they had after the
// first cycles.

#include "host_page_server.h"
#include "support/fixture.h"
#include "support/host_process.h"
#include "support/library.h"
#include "support/sync_service.h"

#include <QApplication>
#include <QDir>
#include <QSet>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <atomic>
#include <malloc.h>
#include <optional>
#include <unistd.h>

// Qt's hooks for object tools. Its header is private, but the table is exported as it stands.
extern quintptr Q_DECL_IMPORT qtHookData[];

using namespace KNuvCloudWidgetsGlobalDef;

namespace {

constexpr int cycles = 100;
// The first cycles fill caches and pools: the level is taken after them.
constexpr int warmUpCycles = 10;
// Timers and sockets come and go in a quiet process too; a leak of one object a cycle is 100.
constexpr int objectSlack = 20;
constexpr double rssLimitMb = 1;
// What the engine itself keeps of each view that it has loaded a page in and deleted, per hundred
// views: the bare web view measures 1.6 to 2.4 MB.
constexpr double webViewFloorMb = 2;
// The engine keeps up to six idle connections to a server, for some minutes.
constexpr long idleConnectionLimit = 6;
// What a close leaves behind (deferred deletions, a page's last messages) before the next count.
constexpr int settleMs = 30;
constexpr int finalSettleMs = 2000;
constexpr int windowLimitMs = 30000;
constexpr int levelSamples = 5;
constexpr int sampleIntervalMs = 200;

enum class Road { InProcess, ThroughServer };
// The service closes the window, or the user presses Esc in what is shown.
enum class Closer { Service, User };

struct WindowCase
{
    const char *name;
    // A show or create command of `nuvhost serve`, without "op"; "$FILE" stands for a document.
    const char *request;
    bool create = false;
    Closer closer = Closer::Service;
    // 0 for the newest share window, or the year of an older one.
    int shareGeneration = 0;
};

constexpr char shareRequest[] = R"({"type": 2, "ext": {"pageType": "Page_OpenShare",
    "opSource": "startpage", "showCollaborationWeb": true, "fileName": "plan.docx",
    "fileId": "42", "groupId": "20"}})";
constexpr char routerRequest[] = R"({"type": 6, "ext": {"action": "CreateTeam",
    "args": "{\"groupid\": \"20\"}", "source": "test"}})";

// A floor for the windows that hold a web view: the engine's own view, in a bare window.
constexpr int bareWebViewType = 0;

const WindowCase windowCases[] = {
    {"bare_web_view", R"({"type": 0})"},
    {"test_window", R"({"type": 1})"},
    {"share", shareRequest},
    {"share_2023", shareRequest, false, Closer::Service, 2023},
    {"share_2022", shareRequest, false, Closer::Service, 2022},
    {"folder_selector", R"({"type": 3, "args": {"operation": 1, "fileName": "plan.docx"}})"},
    {"access_record",
     R"({"type": 4, "args": {"fileId": "42", "groupId": "20", "fileName": "plan.docx"}})"},
    {"approval", R"({"type": 5, "ext": {"fileId": "42"}})"},
    {"router", routerRequest},
    {"router_closed_by_esc", routerRequest, false, Closer::User},
    // The suite's way: one hidden host, kept for every action.
    {"kept_router", R"({"type": 6, "independence": 1, "ext": {"action": "CreateTeam",
        "args": "{\"groupid\": \"20\"}", "source": "test"}})",
     true, Closer::User},
    {"recently_deleted", R"({"type": 7, "ext": {"callFrom": "drive",
        "nameList": ["plan.docx", "Photos"], "typeList": [false, true]}})"},
    {"send_file", R"({"type": 8, "ext": {"fileName": "plan.docx", "filePath": "$FILE"}})"},
    {"retry_prompt", R"({"type": 9,
        "ext": {"Action": 51, "RemainingStorage": "12 GB", "FilesizeLimit": "2 GB"}})"},
};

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

// The web engine's renderers are started by its zygote, a child of this process.
long rendererProcesses()
{
    QMultiMap<qint64, qint64> children;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + entry + "/stat");
        if (entry.toLongLong() == 0 || !stat.open(QIODevice::ReadOnly))
            continue;
        // The name in brackets may hold spaces; the parent is the second field after it.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        children.insert(fields.value(1).toLongLong(), entry.toLongLong());
    }

    long renderers = 0;
    QList<qint64> pending = children.values(::getpid());
    while (!pending.isEmpty()) {
        const qint64 pid = pending.takeLast();
        pending += children.values(pid);
        QFile commandLine(QString("/proc/%1/cmdline").arg(pid));
        if (commandLine.open(QIODevice::ReadOnly)
            && commandLine.readAll().contains("--type=renderer")) {
            ++renderers;
        }
    }
    return renderers;
}

struct Level
{
    long threads = 0;
    // Beside the engine's idle connections to the page server, which it keeps for reuse.
    long descriptors = 0;
    long connections = 0;
    long objects = 0;
    long treeObjects = 0;
    long nativeWindows = 0;
    long renderers = 0;
    double rssMb = 0;
    QStringList descriptorTargets;
};

// What each descriptor is open on, to name the ones that a fault keeps.
QStringList descriptorTargets()
{
    QStringList targets;
    const QDir folder("/proc/self/fd");
    for (const QString &name :
         folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        // Qt would take "socket:[1]" for a path within the folder.
        char target[256] = {};
        if (::readlink(QFile::encodeName(folder.filePath(name)).constData(), target,
                       sizeof target - 1)
            > 0) {
            targets << QString::fromLocal8Bit(target);
        }
    }
    return targets;
}

// A local socket's path, or the descriptor's target as it stands.
QString describeDescriptor(const QString &target)
{
    QFile table("/proc/net/unix");
    if (!target.startsWith("socket:[") || !table.open(QIODevice::ReadOnly))
        return target;
    const QString inode = target.mid(8).chopped(1);
    while (!table.atEnd()) {
        const QList<QByteArray> fields = table.readLine().simplified().split(' ');
        if (fields.value(6) == inode)
            return QString("local socket %1 (%2)").arg(QString(fields.value(7)), target);
    }
    return target;
}

// The sockets of this process's TCP connections, by the name that a descriptor shows for them.
QSet<QString> tcpSocketTargets()
{
    QSet<QString> sockets;
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine();
        while (!file.atEnd()) {
            const QList<QByteArray> fields = file.readLine().simplified().split(' ');
            sockets.insert(QString("socket:[%1]").arg(QString(fields.value(9))));
        }
    }
    return sockets;
}

long webViews()
{
    const QWidgetList widgets = QApplication::allWidgets();
    return std::count_if(widgets.begin(), widgets.end(),
                         [](const QWidget *widget) { return widget->inherits("QWebEngineView"); });
}

Level sampleLevel()
{
    // Free memory that the allocator still holds is no part of what the process keeps.
    ::malloc_trim(0);
    const QStringList targets = descriptorTargets();
    const QSet<QString> connections = tcpSocketTargets();
    const auto connected =
        std::count_if(targets.begin(), targets.end(),
                      [&](const QString &target) { return connections.contains(target); });
    return {entries("/proc/self/task"),
            long(targets.size() - connected),
            long(connected),
            liveObjects.load(),
            objectsInWidgetTrees(),
            long(QGuiApplication::allWindows().size()),
            rendererProcesses(),
            residentMb(),
            targets};
}

// The least of a few samples: a socket or a worker thread of the moment is no part of the level.
Level measureLevel()
{
    Level level = sampleLevel();
    for (int sample = 1; sample < levelSamples; ++sample) {
        QTest::qWait(sampleIntervalMs);
        const Level next = sampleLevel();
        level = {std::min(level.threads, next.threads),
                 std::min(level.descriptors, next.descriptors),
                 std::min(level.connections, next.connections),
                 std::min(level.objects, next.objects),
                 std::min(level.treeObjects, next.treeObjects),
                 std::min(level.nativeWindows, next.nativeWindows),
                 std::min(level.renderers, next.renderers),
                 std::min(level.rssMb, next.rssMb),
                 level.descriptors <= next.descriptors ? level.descriptorTargets
                                                       : next.descriptorTargets};
    }
    return level;
}

// What the user sees of a window: the share window is a dot until its data has come.
QWidget *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const QWindow *window = widget->windowHandle();
        if (widget->isVisible() && widget->width() > 1 && window && window->isExposed())
            return widget;
    }
    return nullptr;
}

[[nodiscard]] bool waitFor(const std::function<bool()> &condition)
{
    return waitUntil(condition, windowLimitMs);
}

// Opens and closes one type of window, on one road.
class Cycler
{
public:
    Cycler(const WindowCase &windowCase, Road road)
        : m_case(windowCase)
        , m_road(road)
    {
        configureHost("preloadWebEngine", true);
        if (windowCase.shareGeneration) {
            configureHost("productSwitches/isSupportShareAndCooperationV2", false);
            configureHost("productSwitches/isSupportShareAndCooperation",
                          windowCase.shareGeneration == 2023);
        }
        m_service.addFile({{"id", "42"}, {"groupId", "20"}}, "cloud bytes");
        const QString document = writeFile("documents/plan.docx");
        m_request = json(QByteArray(windowCase.request).replace("$FILE", document.toUtf8()));

        if (road == Road::InProcess) {
            m_proxy = createProxyFromLibrary();
            return;
        }
        // Another process serves, and has this one build what a third asks for through it.
        const QByteArray type =
            QMetaEnum::fromType<WidgetTypeDef::Type>().valueToKey(m_request["type"].toInt());
        HostProcess::installRules("[" + type
                                  + "]\nDefault\\level=10\nDefault\\allowShowOuterWidget=true\n"
                                    "suite\\level=20\nsuite\\allowShowWidgetByOuter=true\n");
        m_server.emplace("server");
        m_proxy = createProxyFromLibrary("suite");
        bool answered = false;
        m_proxy->getIsExistWidget(WidgetTypeDef::KNuvCloudWidgetType_TestWindow,
                                  WidgetProcessMode_ViaServer, [&](bool) { answered = true; });
        if (!waitFor([&] { return answered; }))
            qWarning("The widget server does not answer");
        m_caller.emplace();
    }

    // Whether the window came and went.
    bool cycle()
    {
        open();
        QWidget *window = nullptr;
        if (!waitFor([&] { return (window = shownWindow()); }))
            return false;
        QTest::qWait(settleMs);
        const long openViews = webViews();
        close(window);
        if (!waitFor([] { return !shownWindow(); }))
            return false;
        QTest::qWait(settleMs);
        m_newWebViews = std::max(m_newWebViews, openViews - webViews());
        // What the caller hears is kept until taken.
        if (m_caller) {
            m_caller->takeEvents("shown");
            m_caller->takeEvents("closed");
        }
        return true;
    }

    // How many web views a cycle opens and deletes.
    long newWebViews() const { return m_newWebViews; }

private:
    void open()
    {
        if (m_road == Road::ThroughServer) {
            QJsonObject command = m_request;
            command["op"] = m_case.create ? "create" : "show";
            command["remote"] = true;
            command["byCaller"] = true;
            return m_caller->send(command);
        }

        if (m_request["type"].toInt() == bareWebViewType)
            return openBareWebView();

        ShowWidgetArg arg;
        arg.widgetType = WidgetTypeDef::Type(m_request["type"].toInt());
        arg.widgetIndependenceMode = m_request["independence"].toInt(arg.widgetIndependenceMode);
        arg.widgetArgs = m_request["args"].toObject();
        arg.extMap = m_request["ext"].toObject().toVariantMap();
        if (m_case.create)
            m_proxy->createWidget(nullptr, WidgetProcessMode_InProcess, arg);
        else
            m_proxy->showWidget(nullptr, WidgetProcessMode_InProcess, arg);
    }

    static void openBareWebView()
    {
        auto *window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(200, 200);
        auto *view = new QWebEngineView(window);
        (new QVBoxLayout(window))->addWidget(view);
        view->load(PageServer::url("/", "www"));
        window->show();
    }

    void close(QWidget *window)
    {
        const auto type = WidgetTypeDef::Type(m_request["type"].toInt());
        if (type == bareWebViewType)
            window->close();
        else if (m_case.closer == Closer::User)
            QTest::keyClick(window, Qt::Key_Escape);
        else if (m_road == Road::InProcess)
            m_proxy->closeWidget(type, WidgetProcessMode_InProcess);
        else
            m_caller->send({{"op", "close"}, {"type", type}, {"remote", true}});
    }

    const WindowCase &m_case;
    const Road m_road;
    QJsonObject m_request;
    HostPageServer m_pages;
    SyncService m_service;
    std::optional<HostProcess> m_server;
    std::unique_ptr<KNuvCloudWidgetsProxyBase> m_proxy;
    std::optional<HostProcess> m_caller;
    long m_newWebViews = 0;
};

void setCounters(benchmark::State &state, const Level &before, const Level &after)
{
    state.counters["threads"] = double(after.threads - before.threads);
    state.counters["fds"] = double(after.descriptors - before.descriptors);
    state.counters["connections"] = double(after.connections - before.connections);
    state.counters["objects"] = double(after.objects - before.objects);
    state.counters["tree_objects"] = double(after.treeObjects - before.treeObjects);
    state.counters["native_windows"] = double(after.nativeWindows - before.nativeWindows);
    state.counters["renderers"] = double(after.renderers - before.renderers);
    state.counters["rss_mb"] = after.rssMb - before.rssMb;
}

QStringList faultsBetween(const Level &before, const Level &after, long newWebViews)
{
    QStringList faults;
    const auto growth = [&](const char *name, long first, long last) {
        if (last > first)
            faults << QString("%1 %2 -> %3").arg(name).arg(first).arg(last);
    };
    growth("threads", before.threads, after.threads);
    growth("fds", before.descriptors, after.descriptors);
    if (after.descriptors > before.descriptors) {
        QStringList kept = after.descriptorTargets;
        for (const QString &target : before.descriptorTargets)
            kept.removeOne(target);
        std::transform(kept.begin(), kept.end(), kept.begin(), describeDescriptor);
        faults << "new descriptors on " + kept.join(", ");
    }
    growth("native windows", before.nativeWindows, after.nativeWindows);
    if (after.connections - before.connections > idleConnectionLimit)
        growth("connections", before.connections, after.connections);
    growth("renderers", before.renderers, after.renderers);
    if (after.objects - before.objects >= objectSlack
        || after.treeObjects - before.treeObjects >= objectSlack) {
        faults << QString("objects +%1, in widget trees %2 -> %3")
                      .arg(after.objects - before.objects)
                      .arg(before.treeObjects)
                      .arg(after.treeObjects);
    }
    const double rssLimit = rssLimitMb + double(newWebViews) * webViewFloorMb;
    if (after.rssMb - before.rssMb >= rssLimit) {
        faults << QString("rss %1 MB -> %2 MB, for %3 new web views a cycle")
                      .arg(before.rssMb)
                      .arg(after.rssMb)
                      .arg(newWebViews);
    }
    return faults;
}

void windowCycles(benchmark::State &state, const WindowCase &windowCase, Road road)
{
    previousAdd = std::exchange(qtHookData[AddQObject], reinterpret_cast<quintptr>(&objectAdded));
    previousRemove =
        std::exchange(qtHookData[RemoveQObject], reinterpret_cast<quintptr>(&objectRemoved));

    Level before;
    Level after;
    long newWebViews = 0;
    {
        Cycler cycler(windowCase, road);
        for (auto _ : state) {
            for (int cycle = 0; cycle < warmUpCycles + cycles; ++cycle) {
                if (!cycler.cycle()) {
                    return state.SkipWithError(
                        QString("cycle %1: the window did not come or go").arg(cycle).toUtf8());
                }
                if (cycle + 1 == warmUpCycles) {
                    QTest::qWait(finalSettleMs);
                    before = measureLevel();
                }
            }
            QTest::qWait(finalSettleMs);
            after = measureLevel();
        }
        newWebViews = cycler.newWebViews();
    }
    qtHookData[AddQObject] = previousAdd;
    qtHookData[RemoveQObject] = previousRemove;

    setCounters(state, before, after);
    state.counters["new_web_views"] = double(newWebViews);
    const QStringList faults = faultsBetween(before, after, newWebViews);
    if (!faults.isEmpty())
        state.SkipWithError(("FAIL: " + faults.join(", ")).toStdString().c_str());
}

// Each in a process of its own: the module's singletons keep to the first server they meet.
const bool registered = [] {
    for (const WindowCase &windowCase : windowCases) {
        for (const auto &[road, suffix] : {std::pair(Road::InProcess, "in_process"),
                                           std::pair(Road::ThroughServer, "through_server")}) {
            if (QByteArray(windowCase.request).contains(R"("type": 0)")
                && road == Road::ThroughServer)
                continue;
            const std::string name = std::string("dialog_cycles_") + windowCase.name + '_' + suffix;
            benchmark::RegisterBenchmark(name.c_str(), windowCycles, windowCase, road)
                ->UseRealTime()
                ->Iterations(1);
        }
    }
    return true;
}();

} // namespace
