#pragma once

#include <QJsonObject>
#include <QString>

// May be called from any thread.
namespace KCloudModuleUtil {

// Whether a file ("fileId", "groupId", "fileName", "corpid") may be shared with the
// fourth-generation URL. Each decision is reported, unless the feature is off altogether.
bool canUseShareUrlV4(const QJsonObject &fileInfo);
void reportShareUrlV4Usage(bool result, const QString &reason);

} // namespace KCloudModuleUtil
