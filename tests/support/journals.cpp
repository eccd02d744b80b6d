/*
 * Filters the profile's recorded events and log lines by name, and narrows an object to chosen
 * keys for comparison.
 */
#include "support/journals.h"

#include <pelo/profile.h>

QList<QJsonObject> usageEvents(const QString &name)
{
    QList<QJsonObject> events;
    for (const QJsonObject &record : pelo::profile::records("events")) {
        if (record["name"] == name)
            events.append(record["params"].toObject());
    }
    return events;
}

QJsonObject lastUsageEvent(const QString &name)
{
    const QList<QJsonObject> events = usageEvents(name);
    return events.isEmpty() ? QJsonObject() : events.last();
}

QStringList loggedLines(const QString &moduleName)
{
    QStringList lines;
    for (const QJsonObject &record : pelo::profile::records("log")) {
        if (record["module"] == moduleName)
            lines.append(record["text"].toString());
    }
    return lines;
}

QJsonObject sameKeysAs(const QJsonObject &expected, const QJsonObject &object)
{
    QJsonObject selected;
    // With {a: 1, b: 2} expected, {a: 1, c: 3} gives {a: 1, b: null}: extra keys drop out, and a
    // missing one still shows as a difference.
    for (const QString &key : expected.keys())
        selected.insert(key, object.contains(key) ? object[key] : QJsonValue());
    return selected;
}
