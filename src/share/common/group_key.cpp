/*
 * Derives the key of a document from its JSON parameters, preferring the cloud id to the path.
 */
#include "share/common/group_key.h"

namespace KNuvShare {

QString encodedLocalPath(const QJsonObject &params)
{
    const QByteArray path = params["localPath"].toString().toUtf8();
    return path.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QString cooperateInfoGroupKey(const QJsonObject &params)
{
    // toString() converts JSON strings only, so a numeric "fileId" counts as missing.
    const QString fileId = params["fileId"].toString();
    return fileId.isEmpty() ? encodedLocalPath(params) : fileId;
}

} // namespace KNuvShare
