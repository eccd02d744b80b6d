#pragma once

#include <QJsonObject>

// Moments of the share flow outside a click in the panel. May be called from any thread.
namespace ShareDataCollectEvents {

// The user was told of a state, such as "share_stop" or "link_expired".
void reportShareFileShow(const QString &type, const QJsonObject &shareData);

// Turning a file into a collaboration has ended; `result` is that of the last procedure.
void reportCooperateResult(bool success, const QJsonObject &result);

// Posts only for the actions "show" and "operation".
void reportSendLocalFileFlow(const QJsonObject &args, const QString &panelStatus,
                             const QString &action, const QString &panelVersion,
                             const QString &operation, const QJsonObject &positionInfo);

} // namespace ShareDataCollectEvents
