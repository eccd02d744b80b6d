#pragma once

#include "syncservice/cloud_records.h"

#include <QJsonObject>

// The records as the cloud's server words them in a "response".
namespace syncservice {

class CloudStore;

// The server sends ids as numbers.
QJsonValue idValue(const QString &id);

// {"fileinfo", "groupinfo", "user_acl"}
QJsonObject describeFile(const CloudStore &cloud, const CloudFile &file);
// What stands under "linkinfo". The file must have a link.
QJsonObject describeLink(const CloudStore &cloud, const CloudFile &file);
// The file's description with its link under "linkinfo" and "clink".
QJsonObject describeShare(const CloudStore &cloud, const CloudFile &file);

} // namespace syncservice
