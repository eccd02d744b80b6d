#include "usagereport/post_event.h"

#include <ozmlite/app/core_application.h>
#include <ozmlite/app/dc_info.h>

namespace ShareDataCollectEvents {

bool canPostEvents()
{
    return KCoreApplication::getDcInfo();
}

void postEvent(const QString &name, const EventParams &params)
{
    if (KDcInfoC *collection = KCoreApplication::getDcInfo())
        collection->postGeneralEvent(name, params, 0, 0, KDcProbability::Always);
}

QString flagText(bool on)
{
    return on ? "1" : "0";
}

} // namespace ShareDataCollectEvents
