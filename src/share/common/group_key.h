#pragma once

#include <QJsonObject>

// The names under which the local-to-cloud collector keeps the flow of a document.
namespace KNuvShare {

// "localPath" in URL-safe Base64 without padding; empty without a path.
QString encodedLocalPath(const QJsonObject &params);
// "fileId", or the encoded local path of a document that has none.
QString cooperateInfoGroupKey(const QJsonObject &params);

} // namespace KNuvShare
