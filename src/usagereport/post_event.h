#pragma once

#include <QMap>
#include <QString>

// May be called from any thread.
namespace ShareDataCollectEvents {

using EventParams = QMap<QString, QString>;

// Whether the host collects usage data.
bool canPostEvents();
// Does nothing when it does not.
void postEvent(const QString &name, const EventParams &params);

// "1" or "0"
QString flagText(bool on);

} // namespace ShareDataCollectEvents
