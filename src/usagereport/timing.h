#pragma once

#include <QString>

// What the two collectors have in common.
namespace ShareDataCollectEvents {

inline constexpr char timingReportVersion[] = "1.1";

// Whether the config center leaves the collector of this name switched on.
bool isCollectorEnabled(const QString &name);

// What a report holds in place of a JSON value that could not be built.
QString errorObjectText(const QString &error);

QString newTraceId();
// "-1" for an empty name.
QString reportedSuffix(const QString &fileName);

// Milliseconds since the epoch.
quint64 now();
// 0 rather than a negative difference: clocks are set back, and callers supply times of their own.
quint64 difference(quint64 later, quint64 earlier);

} // namespace ShareDataCollectEvents
