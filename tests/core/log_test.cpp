#include "core/log.h"
#include "support/fixture.h"
#include "support/journals.h"

#include <pelo/settings.h>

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
