#pragma once

#include <QJsonObject>

// What a share window works out about its document, and writes into the share arguments.
namespace KNuvShare {

// "sharePermission": that of a new link, from the kind of document and the configuration.
void updateDocDefaultSharePermission(QJsonObject &shareArgs);
// "sharePermissionStr": the link's own text, else the translated default.
void updateSharePermissionText(QJsonObject &shareArgs, const QJsonObject &pageData);
// "fileId", "groupId" and "corpid", unless the arguments name a cloud file already. The page
// data is taken by value, since a caller may pass the share arguments for both.
void takeFileIdsFromPageData(QJsonObject &shareArgs, QJsonObject pageData);

} // namespace KNuvShare
