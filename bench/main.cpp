// A measure is a pair of benchmarks, NAME and NAME/floor, and is reported as the ratio of their
// times; or one benchmark that measures its floor by turns with itself, and gives the floor's time
// for an iteration as its counter "floor", and its own as "seconds" where that is not its mean. A
// benchmark without a floor is reported by its counters.

#include "support/sandbox.h"

#include <ozmlite/web/web_engine.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

class RatioReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &) override { return true; }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const std::string &name = run.run_name.function_name;
            if (run.error_occurred) {
                std::fprintf(stderr, "%s failed: %s\n", name.c_str(), run.error_message.c_str());
                m_failed = true;
            } else if (run.run_type != Run::RT_Iteration) {
                continue;
            } else if (const auto floor = run.counters.find("floor"); floor != run.counters.end()) {
                const auto seconds = run.counters.find("seconds");
                m_byTurns[name].push_back({seconds != run.counters.end()
                                               ? seconds->second.value
                                               : run.real_accumulated_time / double(run.iterations),
                                           floor->second.value});
            } else {
                keepFastest(name, run.real_accumulated_time / double(run.iterations));
                for (const auto &[counter, value] : run.counters)
                    std::printf("%s.%s %g\n", name.c_str(), counter.c_str(), value.value);
            }
        }
    }

    void Finalize() override
    {
        // Each repetition gives a ratio of its own, and the middle one is the least disturbed.
        for (auto &[name, repetitions] : m_byTurns) {
            std::sort(repetitions.begin(), repetitions.end(), [](const Turns &a, const Turns &b) {
                return a.seconds / a.floor < b.seconds / b.floor;
            });
            const Turns &middle = repetitions[repetitions.size() / 2];
            std::printf("%s %.2f (%.3f ms, floor %.3f ms)\n", name.c_str(),
                        middle.seconds / middle.floor, middle.seconds * 1e3, middle.floor * 1e3);
        }
        for (const auto &[name, seconds] : m_seconds) {
            const auto floor = m_seconds.find(name + "/floor");
            if (floor != m_seconds.end()) {
                std::printf("%s %.2f (%.3f ms, floor %.3f ms)\n", name.c_str(),
                            seconds / floor->second, seconds * 1e3, floor->second * 1e3);
            }
        }
    }

    bool failed() const { return m_failed; }

private:
    // Of several repetitions, the fastest is the one that other programs disturbed least.
    void keepFastest(const std::string &name, double seconds)
    {
        double &fastest = m_seconds.try_emplace(name, seconds).first->second;
        fastest = std::min(fastest, seconds);
    }

    struct Turns
    {
        double seconds;
        double floor;
    };

    std::map<std::string, double> m_seconds;
    std::map<std::string, std::vector<Turns>> m_byTurns;
    bool m_failed = false;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    const Sandbox sandbox;
    ozmlite::prepareWebEngine();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    QApplication::exec();
    return reporter.failed() ? 1 : 0;
}
