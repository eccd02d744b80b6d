#pragma once

#include <QString>

// A stored list of a flow: one "$name&milliseconds" after another. Each is reported as the text of
// a JSON object from names to durations, or as an error object when it is damaged.
namespace ShareDataCollectEvents {

QString timeListEntry(const QString &name, quint64 milliseconds);

struct StepReport
{
    QString useTimes;
    // Each name followed by ";", as far as the list could be read.
    QString names;
};

// From points in time: the time since the step before.
StepReport stepReport(const QString &list);
// From points in time: the time since the start.
QString nodeReport(const QString &list, quint64 startTime);
// From durations.
QString detailStepReport(const QString &list);

} // namespace ShareDataCollectEvents
