#pragma once

#include "usagereport/post_event.h"

#include <QJsonObject>

// Where the share panel was opened from. The events give the same places different names, and
// their readers rely on that.
namespace ShareDataCollectEvents {

// The keys "position", "entrance", "isoutside", "popup" and "comp" of the two panel events.
EventParams cooperaterEntryPoint(const QJsonObject &widgetArgs, const QString &action);
EventParams newSettingEntryPoint(const QJsonObject &widgetArgs);

// The "position" of a collaboration's result.
QString cooperateResultPosition(const QJsonObject &args);

// The application of the suffix when `comp` names none; otherwise empty.
QString compFromSuffix(const QString &comp, const QString &suffix);

} // namespace ShareDataCollectEvents
