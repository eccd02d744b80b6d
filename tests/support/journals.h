#pragma once

#include <QJsonObject>
#include <QStringList>

// The parameters of the usage events of that name, from all processes, oldest first.
QList<QJsonObject> usageEvents(const QString &name);
// Those of the newest one; empty when there is none.
QJsonObject lastUsageEvent(const QString &name);

QStringList loggedLines(const QString &moduleName = "KNuvCloudModule");

// What the object holds under the keys of `expected`, with null for those it lacks.
QJsonObject sameKeysAs(const QJsonObject &expected, const QJsonObject &object);
