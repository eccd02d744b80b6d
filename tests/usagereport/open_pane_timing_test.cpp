#include "support/fixture.h"
#include "support/journals.h"
#include "usagereport/open_pane_timing_collector.h"

#include <future>

namespace {

constexpr char event[] = "share_file_cooperater_openbigpanedirectly";

KOpenPaneTimingCollector &timing()
{
    return *KOpenPaneTimingCollector::instance();
}

QString reported(const char *key)
{
    return lastUsageEvent(event).value(key).toString("absent");
}

QStringList reportedKeys(const char *key)
{
    return json(reported(key).toUtf8()).keys();
}

} // namespace

TEST(OpenPaneTiming, LosesNoStepOfEitherThreadAndLeavesOutInterruptions)
{
    constexpr int steps = 500;
    const auto recordSteps = [](const QString &thread) {
        for (int step = 0; step < steps; ++step) {
            timing().recordStepBegin(thread + QString::number(step));
            timing().recordStepEnd(thread + QString::number(step));
        }
    };
    timing().start({});
    auto worker = std::async(std::launch::async, recordSteps, "worker");
    recordSteps("gui");
    worker.wait();
    timing().addInterruptTime(120);
    ASSERT_TRUE(
        waitUntil([] { return QDateTime::currentMSecsSinceEpoch() > timing().startTime() + 120; }));
    timing().reportFinish(true, "finish", {});

    EXPECT_EQ(reported("originusetime").toInt() - reported("totalusetime").toInt(), 120);
    EXPECT_EQ(reportedKeys("stepsandusetime").size(), 2 * steps);
    EXPECT_EQ(reported("result"), "1");
    EXPECT_EQ(timing().startTime(), 0);
}

TEST(OpenPaneTiming, RepeatedStepAlsoRunsUnderItsSubStep)
{
    timing().start({{"fileInfo", QJsonObject{{"fname", "a.docx"}}}, {"invokeTime", "1000"}});
    timing().recordStepBegin("load", "first");
    timing().recordStepBegin("load", "second");
    timing().recordStepEnd("load", "second");
    timing().recordStepEnd("unbegun");
    timing().reportStepError("showpage", "Page_OpenShare");

    EXPECT_EQ(reportedKeys("stepsandusetime"), QStringList({"load", "load_second"}));
    EXPECT_EQ(reportedKeys("processtime"),
              QStringList({"invokeTime", "load", "load_begin", "load_begin_second", "unbegun"}));
    EXPECT_EQ(json(reported("processtime").toUtf8())["invokeTime"].toDouble(),
              timing().startTime() - 1000);
    EXPECT_EQ(reported("suffix"), "docx");
}

TEST(OpenPaneTiming, OnlyAnAbandonedCollectionLendsItsTraceId)
{
    timing().start({{"invokeTime", "soon"}});
    const QString abandoned = timing().traceId();
    timing().start({});
    timing().addInterruptTime(3600000);
    timing().reportFinish(false, "loadurl", {});
    EXPECT_EQ(reported("firsttraceid"), abandoned);
    EXPECT_EQ(reported("totalusetime"), "0");

    timing().reportFinish(false, "idle", {});
    timing().start({});
    timing().reportStart("start", "click switch");
    EXPECT_EQ(usageEvents(event).size(), 2);
    EXPECT_EQ(reported("firsttraceid"), "");
    EXPECT_EQ(reported("processtime"), "absent");
}

TEST(OpenPaneTiming, PagesContinueOnlyTheTracesThatTheProductAllows)
{
    configureHost("productSwitches/isSupportAllCollect", false);
    timing().start({{"opSource", "startpage"}});
    EXPECT_EQ(timing().startTime(), 0);
    timing().start({{"source", "corvane"}, {"opSource", "startpage"}});
    EXPECT_NE(timing().startTime(), 0);
}

TEST(OpenPaneTiming, SwitchedOffItPostsNothing)
{
    configureHost("remoteConfiguration/60/51194/openbigpanedirectly", false);
    timing().start({});
    timing().reportStart("start", {});
    timing().reportFinish(true, "finish", {});
    EXPECT_TRUE(usageEvents(event).isEmpty());
}
