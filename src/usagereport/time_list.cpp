#include "usagereport/time_list.h"

#include "core/conversions.h"
#include "usagereport/timing.h"

#include <functional>

namespace ShareDataCollectEvents {
namespace {

struct ListFormat
{
    const char *emptyListError;
    const char *badEntryError;
    const char *badNumberError;
};

constexpr ListFormat pointsInTime{"stepandtimes is empty", "stepandtime invalid", "step is empty"};
constexpr ListFormat durations{"detailstepandusetimes is empty", "detailstepandusetime invalid",
                               "detailstep is empty"};

// `originOf` is asked for each entry in turn what its number is measured from.
StepReport readList(const QString &list, const ListFormat &format,
                    const std::function<quint64(quint64 number)> &originOf)
{
    QString names;
    const auto failure = [&names](const char *error) {
        return StepReport{errorObjectText(error), names};
    };
    if (list.isEmpty())
        return failure(format.emptyListError);

    QJsonObject useTimes;
    for (const QString &entry : list.split('$', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split('&');
        if (parts.size() < 2)
            return failure(format.badEntryError);
        bool isNumber = false;
        const quint64 number = parts[1].toULongLong(&isNumber);
        if (!isNumber || number == 0)
            return failure(format.badNumberError);
        const quint64 origin = originOf(number);
        if (number < origin)
            return failure("time invalid");

        useTimes.insert(parts[0], QString::number(number - origin));
        names += parts[0] + ';';
    }
    return {KCloudModuleUtil::jsonObjectToString(useTimes), names};
}

} // namespace

QString timeListEntry(const QString &name, quint64 milliseconds)
{
    return '$' + name + '&' + QString::number(milliseconds);
}

StepReport stepReport(const QString &list)
{
    quint64 previous = 0;
    return readList(list, pointsInTime, [&previous](quint64 time) {
        const quint64 origin = previous == 0 ? time : previous;
        previous = time;
        return origin;
    });
}

QString nodeReport(const QString &list, quint64 startTime)
{
    return readList(list, pointsInTime, [startTime](quint64) { return startTime; }).useTimes;
}

QString detailStepReport(const QString &list)
{
    return readList(list, durations, [](quint64) { return 0; }).useTimes;
}

} // namespace ShareDataCollectEvents
