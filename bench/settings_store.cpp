// One usage event stored in a flow, in a settings file that holds many other keys, against a plain
// QSettings store of the same key in the same file.

#include "usagereport/local_to_cloud_collector.h"

#include <pelo/settings.h>

#include <benchmark/benchmark.h>

namespace {

constexpr int otherKeys = 1000;
constexpr char flow[] = "bench";

// The same file as the flows', with the other keys in groups of their own as a product has them.
void fillSettingsFile()
{
    pelo::KPluginsSettings settings;
    for (int key = 0; key < otherKeys; ++key) {
        settings.setValue(QString("other/group%1/key%2").arg(key / 20).arg(key),
                          QString("a value of some length, %1").arg(key));
    }
    settings.sync();
}

void settingsStore(benchmark::State &state)
{
    fillSettingsFile();
    KCooperateInfoCollectLocalToCloud *flows = KCooperateInfoCollectLocalToCloud::instance();
    quint64 step = 0;
    for (auto _ : state)
        flows->record(flow, "currentstep", ++step);
    if (flows->readULongLong(flow, "currentstep") != step)
        state.SkipWithError("the event was not stored");
}

// Settings objects are short-lived, as a caller that reads or stores a value makes one for it.
void plainStore(benchmark::State &state)
{
    fillSettingsFile();
    quint64 step = 0;
    for (auto _ : state) {
        pelo::KPluginsSettings settings;
        settings.beginGroup(QString("knuvcloudmodule/cooperateinfo/localtocloud/") + flow);
        settings.setValue("currentstep", ++step);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return state.SkipWithError("the key was not stored");
    }
}

} // namespace

BENCHMARK(settingsStore)->Name("settings_store")->UseRealTime()->MinTime(0.1)->Repetitions(15);
BENCHMARK(plainStore)->Name("settings_store/floor")->UseRealTime()->MinTime(0.1)->Repetitions(15);
