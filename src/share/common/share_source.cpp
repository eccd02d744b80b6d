/*
 * Keeps one share source for the whole process in an atomic, so threads can read and set it
 * without a lock. A request's text is translated through a fixed table before it is stored.
 */
#include "share/common/share_source.h"

#include <QHash>

#include <atomic>

namespace KNuvShare {
namespace {

std::atomic<ShareEnum::ShareSource> current{ShareEnum::UnkonwSource};

} // namespace

ShareEnum::ShareSource currentShareSource()
{
    return current;
}

void setCurrentShareSource(ShareEnum::ShareSource source)
{
    current = source;
}

void updateShareSource(const QString &opSource)
{
    static const QHash<QString, ShareEnum::ShareSource> sources{
        {"startpage", ShareEnum::StartPage},
        {"corvane", ShareEnum::Corvane},
        {"rozuravadiv", ShareEnum::RozuraVadiv},
        {"rozuravadiv_tool", ShareEnum::RozuraVadiv_ToolStyle},
        {"zeph", ShareEnum::Zephdesk},
        {"RozuraVadiv_RecentFilePanel", ShareEnum::RozuraVadiv_RecentFilePanel},
    };
    // The lookup is case-sensitive: "startpage" gives StartPage, while "StartPage" is not found
    // and stores the current source again.
    setCurrentShareSource(sources.value(opSource, currentShareSource()));
}

} // namespace KNuvShare
