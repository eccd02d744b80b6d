#include "usagereport/timing.h"

#include "core/conversions.h"
#include "core/remote_config.h"

#include <ozmlite/app/fpccomb.h>

#include <QDateTime>
#include <QFileInfo>
#include <QUuid>

namespace ShareDataCollectEvents {

bool isCollectorEnabled(const QString &name)
{
    constexpr qint64 collectorProject = 51194;
    return KCloudModuleUtil::fpccombGroupBoolValue(KFpccomb::defaultGroup, collectorProject, name,
                                                   true);
}

QString errorObjectText(const QString &error)
{
    return KCloudModuleUtil::jsonObjectToString({{"errormsg", error}});
}

QString newTraceId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString reportedSuffix(const QString &fileName)
{
    return fileName.isEmpty() ? "-1" : QFileInfo(fileName).suffix();
}

quint64 now()
{
    return quint64(QDateTime::currentMSecsSinceEpoch());
}

quint64 difference(quint64 later, quint64 earlier)
{
    return later > earlier ? later - earlier : 0;
}

} // namespace ShareDataCollectEvents
