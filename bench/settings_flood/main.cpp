// nuvsettingsflood [--processes N] [--events M] [--keys K]: N processes at once each store M usage
// events into a flow of its own, in one settings file that holds K other keys. Prints the events
// stored each second, from the first event's start to the last one's end, and the longest event.
// Not a test: its figures describe one run on a machine that others may share.

#include "support/sandbox.h"
#include "usagereport/local_to_cloud_collector.h"

#include <pelo/profile.h>
#include <pelo/settings.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <vector>

namespace {

struct Settings
{
    int processes = 8;
    int events = 100;
    int keys = 10;
};

// The system's steady clock is one for all processes.
qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString flowName(int process)
{
    return QString("flood%1").arg(process);
}

// One process of the flood: made ready, it waits for a line, stores its events, and answers with
// the start of its first event, the end of its last and its longest, in nanoseconds.
int runPeer(const QString &flow, int events)
{
    KCooperateInfoCollectLocalToCloud *flows = KCooperateInfoCollectLocalToCloud::instance();
    std::cout << "ready" << std::endl;
    std::string go;
    std::getline(std::cin, go);
    const qint64 start = nowNs();
    qint64 longest = 0;
    for (int event = 1; event <= events; ++event) {
        const qint64 begin = nowNs();
        flows->record(flow, "currentstep", quint64(event));
        longest = std::max(longest, nowNs() - begin);
    }
    std::cout << start << ' ' << nowNs() << ' ' << longest << std::endl;
    return 0;
}

// The other keys are in groups of their own, as a product has them.
void fillSettingsFile(int keys)
{
    pelo::KPluginsSettings settings;
    for (int key = 0; key < keys; ++key) {
        settings.setValue(QString("other/group%1/key%2").arg(key / 20).arg(key),
                          QString("a value of some length, %1").arg(key));
    }
}

QByteArray answerOf(QProcess &process)
{
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(60000))
            return {};
    }
    return process.readLine().trimmed();
}

int runFlood(const Settings &settings)
{
    fillSettingsFile(settings.keys);
    // Today's purge is done before the flood, as it would be in a running product.
    KCooperateInfoCollectLocalToCloud *flows = KCooperateInfoCollectLocalToCloud::instance();

    std::vector<std::unique_ptr<QProcess>> peers;
    for (int process = 0; process < settings.processes; ++process) {
        peers.push_back(std::make_unique<QProcess>());
        peers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peers.back()->start(QCoreApplication::applicationFilePath(),
                            {"--peer", flowName(process), QString::number(settings.events)});
    }
    for (auto &peer : peers) {
        if (answerOf(*peer) != "ready")
            return std::fprintf(stderr, "nuvsettingsflood: a process did not start\n"), 1;
    }
    // Written at once: a process's input otherwise waits until the program waits on that process.
    for (auto &peer : peers) {
        peer->write("go\n");
        peer->waitForBytesWritten();
    }

    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = 0;
    qint64 longest = 0;
    for (auto &peer : peers) {
        const QList<QByteArray> figures = answerOf(*peer).split(' ');
        if (figures.size() != 3)
            return std::fprintf(stderr, "nuvsettingsflood: a process did not end\n"), 1;
        first = std::min(first, figures[0].toLongLong());
        last = std::max(last, figures[1].toLongLong());
        longest = std::max(longest, figures[2].toLongLong());
        peer->waitForFinished();
    }

    int lost = 0;
    for (int process = 0; process < settings.processes; ++process)
        lost += flows->readULongLong(flowName(process), "currentstep") == quint64(settings.events)
            ? 0
            : 1;
    QFile log(pelo::profile::path("log.jsonl"));
    const int unstored =
        log.open(QIODevice::ReadOnly) ? log.readAll().count("could not be stored") : 0;

    const int events = settings.processes * settings.events;
    std::printf("%d processes, %d events each, %d other keys: %.0f events/s, longest event "
                "%.1f ms, flows that lost their last event %d, stores that failed %d\n",
                settings.processes, settings.events, settings.keys, events * 1e9 / (last - first),
                longest / 1e6, lost, unstored);
    return lost == 0 && unstored == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::string(argv[1]) == "--peer") {
        if (!pelo::profile::activate().isEmpty())
            return 1;
        const QCoreApplication application(argc, argv);
        return runPeer(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    }

    const Sandbox sandbox;
    const QCoreApplication application(argc, argv);
    Settings settings;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < arguments.size(); i += 2) {
        const QString &name = arguments[i];
        bool valid = false;
        const int value = arguments.value(i + 1).toInt(&valid);
        if (name == "--processes")
            settings.processes = value;
        else if (name == "--events")
            settings.events = value;
        else if (name == "--keys")
            settings.keys = value;
        else
            valid = false;
        if (!valid || value < 1) {
            std::fprintf(stderr, "nuvsettingsflood: bad argument %s\n", qPrintable(name));
            return 2;
        }
    }
    return runFlood(settings);
}
