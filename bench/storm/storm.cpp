#include "storm.h"

#include "screen_windows.h"
#include "storm_host.h"
#include "support/fixture.h"
#include "support/host_process.h"
#include "support/widget_server.h"

#include <pelo/profile.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QPointer>
#include <QSettings>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

constexpr int readyLimitMs = 60000;
// Longer than a requester waits before it asks whether the window of a claimed request is there.
constexpr int settleMinimumMs = 25000;
constexpr int settleLimitMs = 120000;
constexpr int quietMs = 3000;
constexpr int exitLimitMs = 60000;
constexpr int shareEveryMs = 5000;

struct Range
{
    int low;
    int high;
};

constexpr Range actEveryMs{100, 300};
constexpr Range strikeEveryMs{200, 700};
constexpr Range freezeMs{1000, 12000};
constexpr Range restartAfterMs{300, 1500};
// A claimant stopped after its grant: sometimes past the time that its requester waits for it.
constexpr Range claimantStopMs{1000, 30000};
constexpr int logWatchMs = 2;
constexpr int grantStrikeGapMs = 300;
constexpr int countWindowsEveryMs = 250;
constexpr char grantLine[] = "granted; showing it here";

QString profileHome()
{
    return qEnvironmentVariable("HOME");
}

// The processes of the storm's profile, the storm itself aside: they carry its home.
QList<qint64> profileProcesses(const QString &program = {})
{
    QList<qint64> found;
    const QByteArray home = "HOME=" + QFile::encodeName(profileHome());
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        if (!isNumber || pid == QCoreApplication::applicationPid())
            continue;
        if (!program.isEmpty()
            && QFileInfo(QFile::symLinkTarget("/proc/" + entry + "/exe")).fileName() != program) {
            continue;
        }
        QFile environment("/proc/" + entry + "/environ");
        if (environment.open(QIODevice::ReadOnly)
            && environment.readAll().split('\0').contains(home))
            found.append(pid);
    }
    return found;
}

void signalProcesses(const QString &program, int signal)
{
    for (const qint64 pid : profileProcesses(program))
        ::kill(pid_t(pid), signal);
}

void startSyncService()
{
    QProcess::startDetached(stormProgram("nuvlauncher"), {"/zephdesk"});
}

bool waitFor(const std::function<bool()> &condition, int limitMs)
{
    return waitUntil(condition, limitMs);
}

struct FileCheck
{
    int files = 0;
    int broken = 0;
    int cutJournalLines = 0;
};

// JSON files must parse; settings files must read; a journal may hold a line that a kill cut off,
// as long as the next record starts on a line of its own.
FileCheck checkFiles()
{
    FileCheck check;
    QDirIterator it(pelo::profile::directory(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString suffix = QFileInfo(path).suffix();
        if (path.contains("/installation/"))
            continue;
        if (suffix == "json") {
            ++check.files;
            QJsonParseError error{};
            QJsonDocument::fromJson(readFile(path), &error);
            if (error.error != QJsonParseError::NoError) {
                ++check.broken;
                std::printf("broken file: %s\n", qPrintable(path));
            }
        } else if (suffix == "jsonl") {
            ++check.files;
            for (const QByteArray &line : readFile(path).split('\n')) {
                QJsonParseError error{};
                if (!line.isEmpty() && (QJsonDocument::fromJson(line, &error), error.error))
                    ++check.cutJournalLines;
            }
        } else if (suffix == "conf" || suffix == "ini") {
            ++check.files;
            if (QSettings(path, QSettings::IniFormat).status() != QSettings::NoError) {
                ++check.broken;
                std::printf("broken file: %s\n", qPrintable(path));
            }
        }
    }
    return check;
}

// What the log says of a request, for finding out why it had no result.
void printLogOf(const QString &widgetId, const QString &hostName)
{
    std::printf("no result for %s of %s:\n", qPrintable(widgetId), qPrintable(hostName));
    for (const QByteArray &line : readFile(pelo::profile::path("log.jsonl")).split('\n')) {
        if (line.contains(widgetId.toUtf8()))
            std::printf("  %s\n", line.constData());
    }
}

} // namespace

QElapsedTimer &stormClock()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock;
}

QString stormProgram(const QString &name)
{
    return pelo::profile::path("installation") + "/bin/" + name;
}

Storm::Storm(const Settings &settings)
    : m_settings(settings)
    , m_random(settings.seed)
{
}

Storm::~Storm() = default;

int Storm::run()
{
    stormClock();
    configureHost("preloadWebEngine", false);
    QByteArray rules = "[KNuvCloudWidgetType_TestWindow]\n";
    for (int i = 0; i < m_settings.hosts; ++i) {
        rules += QString("H%1\\level=%2\nH%1\\allowShowOuterWidget=true\n"
                         "H%1\\allowShowWidgetByOuter=true\n")
                     .arg(i)
                     .arg(10 * (i + 1))
                     .toUtf8();
    }
    HostProcess::installRules(rules);
    writeFile("documents/plan.docx");

    for (int i = 0; i < m_settings.hosts; ++i)
        startHost(QString("H%1").arg(i), 0);
    if (!waitFor([this] { return allReady(); }, readyLimitMs))
        std::printf("the hosts did not get ready\n");

    QTimer acting, striking, sharing, grants, windows;
    grants.callOnTimeout(this, &Storm::watchGrants);
    windows.callOnTimeout(this, &Storm::countWindows);
    if (m_settings.faults == Faults::GrantGap)
        grants.start(logWatchMs);
    windows.start(countWindowsEveryMs);
    acting.callOnTimeout(this, [&] {
        act();
        acting.start(m_random.bounded(actEveryMs.low, actEveryMs.high));
    });
    striking.callOnTimeout(this, [&] {
        strike();
        striking.start(m_random.bounded(strikeEveryMs.low, strikeEveryMs.high));
    });
    sharing.callOnTimeout(this, &Storm::share);
    acting.start(actEveryMs.high);
    striking.start(strikeEveryMs.high);
    sharing.start(shareEveryMs);

    QTimer end;
    end.setSingleShot(true);
    end.start(m_settings.seconds * 1000);
    if (!waitFor([&] { return !end.isActive(); }, m_settings.seconds * 1000 + 10000))
        std::printf("the storm did not end on time\n");
    acting.stop();
    striking.stop();
    sharing.stop();
    grants.stop();

    settle();
    countWindows();
    return report();
}

void Storm::startHost(const QString &callerType, int generation)
{
    m_hosts.push_back(std::make_unique<StormHost>(callerType, generation));
}

bool Storm::allReady() const
{
    return std::all_of(m_hosts.begin(), m_hosts.end(),
                       [](const auto &host) { return host->isReady(); });
}

// A live host that is ready for commands, at random; none when there is none.
StormHost *Storm::anyLiveHost(bool orFrozen)
{
    QList<StormHost *> candidates;
    for (const auto &host : m_hosts) {
        if (host->isRunning() && host->isReady() && (orFrozen || !host->isFrozen()))
            candidates.append(host.get());
    }
    return candidates.isEmpty() ? nullptr : candidates[m_random.bounded(candidates.size())];
}

StormHost *Storm::serverHost()
{
    const qint64 pid = widgetServer::pid();
    for (const auto &host : m_hosts) {
        if (host->pid() == pid && host->isRunning())
            return host.get();
    }
    return nullptr;
}

void Storm::act()
{
    const int choice = m_random.bounded(100);
    if (choice < 10) {
        const char *skins[] = {"light", "dark"};
        pelo::profile::setValue("skin", skins[m_settingsChanges++ % 2]);
        return;
    }
    StormHost *host = anyLiveHost();
    if (!host)
        return;
    if (choice < 70) {
        QJsonObject request{{"op", "show"}, {"type", 1}, {"remote", true}, {"byCaller", true}};
        if (!m_settings.reuse) {
            request.insert("independence", 2);
            request.insert("args", QJsonObject{{"n", ++m_nextArgument}});
            request.insert("fields", QJsonArray{"n"});
        }
        host->send(request);
    } else {
        host->send({{"op", "closeAll"}});
    }
}

void Storm::strike()
{
    if (m_settings.faults == Faults::None || m_settings.faults == Faults::GrantGap)
        return;
    const int choice = m_random.bounded(3);
    if (choice == 0)
        return strikeSyncService();
    StormHost *target = choice == 1 ? serverHost() : anyLiveHost();
    if (target && !target->isFrozen())
        freezeOrKill(target);
}

void Storm::freezeOrKill(StormHost *host)
{
    if (m_settings.faults == Faults::Freeze) {
        ++m_freezes;
        freezeFor(host, m_random.bounded(freezeMs.low, freezeMs.high));
    } else {
        (host == serverHost() ? m_serverKills : m_hostKills)++;
        killAndRestart(host);
    }
}

void Storm::freezeFor(StormHost *host, int ms)
{
    host->freeze();
    QTimer::singleShot(ms, this, [host = QPointer<QObject>(host)] {
        if (host)
            static_cast<StormHost *>(host.data())->thaw();
    });
}

void Storm::killAndRestart(StormHost *host)
{
    host->kill();
    for (auto it = m_hosts.begin(); it != m_hosts.end(); ++it) {
        if (it->get() == host) {
            m_dead.splice(m_dead.end(), m_hosts, it);
            break;
        }
    }
    QTimer::singleShot(m_random.bounded(restartAfterMs.low, restartAfterMs.high), this,
                       [this, callerType = host->callerType(), generation = int(m_dead.size())] {
                           startHost(callerType, generation);
                       });
}

void Storm::strikeSyncService()
{
    if (profileProcesses("nuvsyncd").isEmpty())
        return;
    ++m_syncServiceStrikes;
    if (m_settings.faults == Faults::Freeze) {
        signalProcesses("nuvsyncd", SIGSTOP);
        QTimer::singleShot(m_random.bounded(freezeMs.low, freezeMs.high), this,
                           [] { signalProcesses("nuvsyncd", SIGCONT); });
        return;
    }
    signalProcesses("nuvsyncd", SIGKILL);
    QTimer::singleShot(m_random.bounded(restartAfterMs.low, restartAfterMs.high), this,
                       &startSyncService);
}

// The claimant logs its grant just before it builds the window, and announces the window after.
void Storm::watchGrants()
{
    QFile log(pelo::profile::path("log.jsonl"));
    if (!log.open(QIODevice::ReadOnly))
        return;
    if (log.size() < m_logRead)
        m_logRead = 0;
    log.seek(m_logRead);
    QByteArray lines = log.readAll();
    // A line that is still being written is read again next time.
    lines.truncate(lines.lastIndexOf('\n') + 1);
    m_logRead += lines.size();
    for (const QByteArray &line : lines.split('\n')) {
        if (!line.contains(grantLine))
            continue;
        const qint64 pid = QJsonDocument::fromJson(line).object()["pid"].toVariant().toLongLong();
        if (stormClock().elapsed() - m_lastGrantStrike >= grantStrikeGapMs)
            strikeClaimant(pid);
    }
}

// Kills and stops take turns.
void Storm::strikeClaimant(qint64 pid)
{
    StormHost *claimant = nullptr;
    for (const auto &host : m_hosts) {
        if (host->pid() == pid && host->isRunning() && !host->isFrozen())
            claimant = host.get();
    }
    if (!claimant)
        return;
    m_lastGrantStrike = stormClock().elapsed();
    if ((m_claimantKills + m_claimantStops) % 2 == 0) {
        ++m_claimantKills;
        killAndRestart(claimant);
    } else {
        ++m_claimantStops;
        freezeFor(claimant, m_random.bounded(claimantStopMs.low, claimantStopMs.high));
    }
}

void Storm::countWindows()
{
    const QHash<QString, int> counts = windowsOnScreenByRole();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        m_mostWindows[it.key()] = std::max(m_mostWindows.value(it.key()), it.value());
}

// One share at a time, each by a process of its own that ends when the dialog shows its link.
void Storm::share()
{
    if (m_sharesRunning > 0)
        return;
    ++m_sharesStarted;
    ++m_sharesRunning;
    auto *process = new QProcess(this);
    process->setStandardErrorFile(pelo::profile::path("storm-errors.log"), QIODevice::Append);
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process](int exitCode) {
                --m_sharesRunning;
                if (exitCode == 0 && process->readAllStandardOutput().contains("http"))
                    ++m_sharesLinked;
                process->deleteLater();
            });
    process->start(stormProgram("nuvhost"),
                   {"--caller", "sharer", "share", pelo::profile::path("documents/plan.docx"),
                    "--unattended", pelo::profile::path("share.png")});
}

// Every window is closed, after the last requests had the time to find their window.
void Storm::settle()
{
    for (const auto &host : m_hosts)
        host->thaw();
    signalProcesses("nuvsyncd", SIGCONT);
    if (profileProcesses("nuvsyncd").isEmpty())
        startSyncService();
    waitFor([this] { return allReady() && m_sharesRunning == 0; }, settleLimitMs);

    QElapsedTimer settling;
    settling.start();
    const auto allQuiet = [&] {
        for (const auto &host : m_hosts) {
            if (stormClock().elapsed() - host->lastResultAt() < quietMs || host->lastExists() != 0)
                return false;
        }
        return settling.elapsed() > settleMinimumMs;
    };
    while (!allQuiet() && settling.elapsed() < settleLimitMs) {
        for (const auto &host : m_hosts) {
            host->send({{"op", "closeAll"}});
            host->send({{"op", "exists"}, {"type", 1}, {"remote", false}});
        }
        waitFor([] { return false; }, 1000);
    }
}

int Storm::report()
{
    int requests = 0, results = 0, doubled = 0, lost = 0, lostByTheDead = 0, strays = 0;
    int emptyResults = 0, neverOnScreen = 0, onceOnScreen = 0, twiceOnScreen = 0;
    const auto count = [&](const StormHost &host, bool alive) {
        requests += host.requests().size();
        emptyResults += host.emptyResults();
        for (const QString &id : host.requests()) {
            const int windows = m_mostWindows.value(id);
            ++(windows == 0 ? neverOnScreen : windows == 1 ? onceOnScreen : twiceOnScreen);
            if (windows > 1)
                std::printf("%d windows at once for %s of %s\n", windows, qPrintable(id),
                            qPrintable(host.name()));
        }
        for (auto it = host.results().begin(); it != host.results().end(); ++it) {
            results += it.value();
            if (!host.requests().contains(it.key()))
                ++strays;
            else if (it.value() > 1)
                ++doubled;
        }
        for (const QString &id : host.requests()) {
            if (host.results().value(id) != 0)
                continue;
            ++(alive ? lost : lostByTheDead);
            if (alive)
                printLogOf(id, host.name());
        }
    };
    for (const auto &host : m_hosts)
        count(*host, true);
    for (const auto &host : m_dead)
        count(*host, false);

    int unclean = 0;
    for (const auto &host : m_hosts)
        unclean += host->finish(exitLimitMs) ? 0 : 1;
    waitFor([] { return profileProcesses().isEmpty(); }, exitLimitMs);
    const int leftovers = profileProcesses().size();
    const FileCheck files = checkFiles();

    const char *faultNames[] = {"no faults", "freezes", "kills", "grant-gap strikes"};
    std::printf("hosts %d, %d s of %s%s\n", m_settings.hosts, m_settings.seconds,
                faultNames[int(m_settings.faults)], m_settings.reuse ? ", windows reused" : "");
    if (m_settings.faults == Faults::GrantGap) {
        std::printf("faults: %d claimants killed and %d stopped after their grant\n",
                    m_claimantKills, m_claimantStops);
    } else {
        std::printf("faults: %d freezes, %d host kills, %d server kills, %d sync-service %s\n",
                    m_freezes, m_hostKills, m_serverKills, m_syncServiceStrikes,
                    m_settings.faults == Faults::Freeze ? "freezes" : "kills");
    }
    std::printf("requests %d, results %d (%d empty): doubled %d, lost %d (and %d of killed "
                "requesters), stray %d\n",
                requests, results, emptyResults, doubled, lost, lostByTheDead, strays);
    std::printf("windows on the screen: of %d requests, %d never seen, %d once, %d twice or more "
                "at once\n",
                requests, neverOnScreen, onceOnScreen, twiceOnScreen);
    std::printf("settings changes %d, shares %d (%d with a link)\n", m_settingsChanges,
                m_sharesStarted, m_sharesLinked);
    std::printf("files %d: broken %d, journal lines cut %d\n", files.files, files.broken,
                files.cutJournalLines);
    std::printf("hosts that did not exit cleanly %d, processes left %d\n", unclean, leftovers);
    const bool clean = doubled == 0 && lost == 0 && strays == 0 && twiceOnScreen == 0
        && files.broken == 0 && leftovers == 0;
    std::printf("%s\n", clean ? "clean" : "FAULTS FOUND");
    return clean ? 0 : 1;
}
