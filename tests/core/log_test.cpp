#include "core/log.h"
#include "settings_peer/peer.h"
#include "support/fixture.h"
#include "support/journals.h"

#include <pelo/profile.h>
#include <pelo/settings.h>

#include <thread>
#include <vector>

using namespace KCloudModuleUtil;

namespace {

template<typename T>
struct KWindow
{
    const QMap<int, T> *show(const QString &name) const
    {
        LOG_SHARE("name %1, open %2, size %3", name, true, 12);
        [] { LOG_CLASS(); }();
        return nullptr;
    }
};

} // namespace

TEST(Log, LineNamesItsFunctionAndLeavesPlaceholdersInValuesAlone)
{
    KWindow<int>().show("a%2Fb");
    EXPECT_EQ(loggedLines(),
              QStringList({"[newShare2022] KWindow::show name a%2Fb, open 1, size 12",
                           "[KWindow] KWindow::show "}));
}

struct KLinkPanel
{
    void refresh(QJsonObject data, QString name, QByteArray method)
    {
        LOG_SHARE("%1:%2 %3 %4", name, data, method.constData(), true);
        // Changed while the line waits for the log's thread.
        data["size"] = 13;
        name = "changed";
        method.fill('x');
        pelo::profile::log("KNuvCloudModule", "between");
        LOG_PLAIN("size %1 of %2", data["size"].toInt(), std::string("plan.docx"));
    }
};

// A line is put together on the log's own thread, as the values were at the call, and keeps its
// place among the other lines.
TEST(Log, LineHoldsItsValuesAsTheyWereWhenItWasLogged)
{
    KLinkPanel().refresh({{"name", "a \"b\"\n"}, {"size", 12}, {"in", QJsonObject{{"id", 1}}}},
                         "first", "getLink");
    EXPECT_EQ(loggedLines(),
              QStringList({R"([newShare2022] KLinkPanel::refresh first:{"in":{"id":1},)"
                           R"("name":"a \"b\"\n","size":12} getLink 1)",
                           "between", "KLinkPanel::refresh size 13 of plan.docx"}));
}

TEST(Log, DebugLogIsOffUntilTheNextStart)
{
    writeModuleDebugLog("before");
    pelo::KNUVCloudSettings().setValue("KNuvCloudModuleDbgLog", true);
    writeModuleDebugLog("after");
    EXPECT_TRUE(loggedLines("KNuvCloudModule-Dbg").isEmpty());
}

TEST(Log, DebugLogFollowsTheUsersSetting)
{
    pelo::KNUVCloudSettings().setValue("KNuvCloudModuleDbgLog", true);
    writeModuleDebugLog("frame");
    EXPECT_EQ(loggedLines("KNuvCloudModule-Dbg"), QStringList{"frame"});
}

// Lines are written by a thread of the log's own; every one of them reaches the journal whole and
// in its thread's order, also from a process that ends as soon as it has logged them.
TEST(Log, LinesOfManyThreadsAndOfAProcessThatEndsAtOnceAreAllWrittenInOrder)
{
    constexpr int threads = 4;
    constexpr int linesEach = 2000;
    std::vector<std::thread> writers;
    for (int thread = 0; thread < threads; ++thread) {
        writers.emplace_back([thread] {
            for (int n = 0; n < linesEach; ++n)
                writeModuleLog(QString("thread %1 line %2").arg(thread).arg(n));
        });
    }
    for (std::thread &writer : writers)
        writer.join();
    constexpr int peerLines = 3000;
    SettingsPeer().send(QString("logAndEnd %1").arg(peerLines));

    QVector<int> next(threads, 0);
    int peerNext = 0;
    for (const QString &line : loggedLines()) {
        const QStringList words = line.split(' ');
        if (words[0] == "thread") {
            ASSERT_EQ(words[3].toInt(), next[words[1].toInt()]++) << line.toStdString();
        } else if (words[0] == "peer") {
            ASSERT_EQ(words[1].toInt(), peerNext++);
        }
    }
    EXPECT_EQ(next, QVector<int>(threads, linesEach));
    EXPECT_EQ(peerNext, peerLines);
}
