#pragma once

#include <QJsonObject>

// What the user saw and did in the share panel. `type` is the panel's scene, `action` what happened
// ("show", "click") and `operation` the control; of `extra` only known keys are posted.
namespace ShareDataCollectEvents {

// The event of the sync-assist mode and of the send-file window.
void reportShareFileCooperater(const QJsonObject &shareData, const QJsonObject &widgetArgs,
                               const QString &type, const QString &action,
                               const QString &isFirstCreate, const QString &shareAllTime,
                               const QString &operation, const QJsonObject &extra);

// Its older twin, which is not posted for a signed-out user.
void reportShareFileNewSetting(const QJsonObject &shareData, const QJsonObject &widgetArgs,
                               const QString &type, const QString &action,
                               const QString &isFirstCreate, const QString &shareAllTime,
                               const QString &operation, const QJsonObject &extra);

} // namespace ShareDataCollectEvents
