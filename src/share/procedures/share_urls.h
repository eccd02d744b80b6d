#pragma once

#include <QJsonObject>
#include <QString>

// Addresses of the share web pages. Each builder gives an empty text for an empty or invalid URL.
// An item with an empty value is left out; any other replaces those of its name.

// The site of the online documents; empty when the host knows none.
QString getOnlineDocsBaseUrl();

// The result is in the pretty-decoded form.
QString setUrlQueryItem(const QString &url, const QString &key, const QString &value);

// The results of these are fully encoded, and end with the items of the running open-panel trace.
QString appendShareTraceQueryItems(const QString &url);
// From the texts "fileId", "groupId", "users", "corpid", "sharePermission" and "fileName".
QString appendShareFileQueryItems(const QString &url, const QJsonObject &data);
// From the server's answers under "metadata" and "collaborator".
QString appendShareMetadataQueryItems(const QString &url, const QJsonObject &data);
