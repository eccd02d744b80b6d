#include "settings_peer/peer.h"
#include "support/journals.h"
#include "usagereport/local_to_cloud_collector.h"
#include "usagereport/local_to_cloud_proxy.h"
#include "usagereport/time_list.h"
#include "usagereport/timing.h"

#include <pelo/settings.h>

#include <ctime>

using namespace ShareDataCollectEvents;

namespace {

constexpr char event[] = "share_file_cooperater_localtocloud";

KCooperateInfoCollectLocalToCloud &flows()
{
    return *KCooperateInfoCollectLocalToCloud::instance();
}

QObject *publishedProxy()
{
    return qApp->property("CooperateInfoCollectLocalToCloud").value<QObject *>();
}

} // namespace

TEST(LocalToCloud, FlowStartedBySlotNameIsFinishedByAnotherProcess)
{
    SettingsPeer other;
    ASSERT_EQ(other.ask("read 12 traceid"), "");

    auto proxy = std::make_unique<KNUVCooperateInfoCollectLocalToCloudProxy>();
    const QString group = "12";
    ASSERT_TRUE(QMetaObject::invokeMethod(publishedProxy(), "recordStartInfo",
                                          Q_ARG(QString, group), Q_ARG(QString, "report.docx"),
                                          Q_ARG(QString, "opencooperate"), Q_ARG(quint64, now())));
    ASSERT_TRUE(QMetaObject::invokeMethod(publishedProxy(), "record", Q_ARG(QString, group),
                                          Q_ARG(QString, "existpage"), Q_ARG(QString, "yes")));
    ASSERT_TRUE(QMetaObject::invokeMethod(publishedProxy(), "record", Q_ARG(QString, group),
                                          Q_ARG(QString, "interruptusetime"), Q_ARG(quint64, 9)));
    QString traceId;
    QString entryType;
    quint64 startTime = 0;
    quint64 interruption = 0;
    ASSERT_TRUE(QMetaObject::invokeMethod(
        publishedProxy(), "loadUrlInfo", Q_ARG(QString, group), Q_ARG(QString &, traceId),
        Q_ARG(QString &, entryType), Q_ARG(quint64 &, startTime), Q_ARG(quint64 &, interruption)));
    EXPECT_EQ(traceId.size(), 36);
    EXPECT_EQ(interruption, 9u);

    other.ask("step 12 upload");
    other.ask("report 12");
    const QJsonObject expected{
        {"result", "1"},    {"traceid", traceId}, {"steplist", "start;upload;"},
        {"suffix", "docx"}, {"existpage", "yes"}, {"entrytype", entryType}};
    ASSERT_EQ(usageEvents(event).size(), 1);
    EXPECT_EQ(sameKeysAs(expected, lastUsageEvent(event)), expected);
    EXPECT_EQ(flows().readString(group, "traceid"), "");

    proxy.reset();
    EXPECT_EQ(publishedProxy(), nullptr);
}

TEST(LocalToCloud, TwoProcessesLoseNoStep)
{
    constexpr int rounds = 20;
    SettingsPeer other;
    for (int round = 0; round < rounds; ++round) {
        other.send("step 12 theirs");
        flows().recordStep("12", "ours");
        ASSERT_EQ(other.answer(), "done");
    }
    EXPECT_EQ(flows().readString("12", "stepsandtime").count('$'), 2 * rounds);
}

TEST(LocalToCloud, OnlyTheFirstProcessOfADayPurges)
{
    flows().record("12", "existpage", "yes");
    EXPECT_EQ(SettingsPeer().ask("read 12 existpage"), "yes");

    pelo::KPluginsSettings().setValue("knuvcloudmodule/cooperateinfo/localtocloud/cleardate",
                                      QDate::currentDate().addDays(-1));
    EXPECT_EQ(SettingsPeer().ask("read 12 existpage"), "");
}

// Local time in these two zones is 26 hours apart, so a move from one to the other changes the day.
TEST(LocalToCloud, ALongLivedProcessPurgesTheEarlierDaysFlowsWhenTheNextFlowStarts)
{
    const auto setTimeZone = [](const char *zone) {
        qputenv("TZ", zone);
        tzset();
    };
    setTimeZone("WEST12");
    flows().recordStartInfo("yesterday", "a.docx", "opencooperate", now());
    flows().recordStartInfo("12", "b.docx", "opencooperate", now());
    ASSERT_NE(flows().readString("yesterday", "traceid"), "");

    setTimeZone("EAST-14");
    flows().recordStartInfo("12", "b.docx", "opencooperate", now());
    EXPECT_EQ(flows().readString("yesterday", "traceid"), "");
    EXPECT_EQ(pelo::KPluginsSettings()
                  .value("knuvcloudmodule/cooperateinfo/localtocloud/cleardate")
                  .toDate(),
              QDate::currentDate());

    // Once a day is enough, also for another process.
    flows().recordStartInfo("13", "c.docx", "opencooperate", now());
    EXPECT_EQ(SettingsPeer().ask("read 12 suffix"), "docx");
    EXPECT_EQ(flows().readString("12", "suffix"), "docx");
}

TEST(LocalToCloud, GroupNamesNeverReachOtherFlows)
{
    flows().record("a", "step", "of a");
    flows().record("a/b", "step", "of a/b");
    flows().record("a/b", "own", "kept");
    for (const char *name : {"/", "\\", "a%2Fb"})
        flows().recordStartInfo(name, {}, "opencooperate", 1);
    flows().changeGroup("a", "a");
    EXPECT_EQ(flows().readString("a", "step"), "of a");
    EXPECT_EQ(flows().readString("a/b", "step"), "of a/b");

    flows().changeGroup("a", "a/b");
    EXPECT_EQ(flows().readString("a", "step"), "");
    EXPECT_EQ(flows().readString("a/b", "step"), "of a");
    EXPECT_EQ(flows().readString("a/b", "own"), "kept");
}

TEST(LocalToCloud, TimesFromTheFutureCountAsZero)
{
    const quint64 future = now() + 3600000;
    flows().recordStartInfo("12", {}, "opencooperate", future);
    flows().recordDetailStepFinish("12", "never begun", true);
    flows().record("12", "currentdetailsteptime", future);
    flows().recordDetailStepFinish("12", "login", true);
    flows().updateInterruptUseTime("12", 40);
    flows().reportLocalToCloudFinish("12", false, false, "login cancel");

    const QJsonObject expected{{"totalusetime", "0"},
                               {"autualusetime", "0"},
                               {"interruptusetime", "40"},
                               {"detailstepsandusetime", R"({"errormsg":"detailstep is empty"})"},
                               {"errormsg", "login cancel"},
                               {"suffix", "-1"}};
    EXPECT_EQ(sameKeysAs(expected, lastUsageEvent(event)), expected);
    EXPECT_EQ(flows().readULongLong("12", "starttime"), future);
}

TEST(LocalToCloud, FlowThatWasNeverStartedIsDroppedUnreported)
{
    flows().recordStep("12", "upload");
    flows().reportLocalToCloudFinish("12", true, false, {});
    EXPECT_TRUE(usageEvents(event).isEmpty());
    EXPECT_EQ(flows().readString("12", "currentstep"), "");
}

TEST(LocalToCloud, SwitchedOffItStoresNothing)
{
    configureHost("remoteConfiguration/60/51194/localtocloud", false);
    flows().recordStartInfo("12", "a.docx", "opencooperate", 1);
    EXPECT_EQ(flows().readString("12", "traceid"), "");
}

TEST(TimeList, ReportsDurationsOrWhatIsWrong)
{
    const std::tuple<QString, QString, QString> steps[] = {
        {"$start&1000$a&1100$b&1350", R"({"a":"100","b":"250","start":"0"})", "start;a;b;"},
        {"", R"({"errormsg":"stepandtimes is empty"})", ""},
        {"$start&1000$a", R"({"errormsg":"stepandtime invalid"})", "start;"},
        {"$start&0", R"({"errormsg":"step is empty"})", ""},
        {"$start&1000$a&999", R"({"errormsg":"time invalid"})", "start;"},
    };
    for (const auto &[list, useTimes, names] : steps) {
        EXPECT_EQ(stepReport(list).useTimes, useTimes);
        EXPECT_EQ(stepReport(list).names, names);
    }
    EXPECT_EQ(nodeReport("$b&1350$a&1100", 1000), R"({"a":"100","b":"350"})");
    EXPECT_EQ(nodeReport("$a&999", 1000), R"({"errormsg":"time invalid"})");
    for (const char *badDetail : {"$a&x", "$a&0", "$a&5$b&0"})
        EXPECT_EQ(detailStepReport(badDetail), R"({"errormsg":"detailstep is empty"})");
    EXPECT_EQ(detailStepReport("$a&5$b&7$a&9"), R"({"a":"9","b":"7"})");
}
