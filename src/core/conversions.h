#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <string>

namespace KCloudModuleUtil {

QString jsonObjectToString(const QJsonObject &object);
// Anything but the text of a JSON object gives an empty object.
QJsonObject stringToJsonObject(const QString &text);

// A whole number, or its decimal text, as the sync service sends either; 0 for anything else,
// including a missing value and a number beyond the range of qint64.
qint64 integerOf(const QJsonValue &value);

// Both use UTF-8 and keep embedded zero bytes.
QString stdStringToQString(const std::string &bytes);
std::string qStringToStdString(const QString &text);

// Whether both name the same fields in the same order, and agree on their values.
bool isJsonEqualOnFields(const QJsonObject &a, const QStringList &aFields, const QJsonObject &b,
                         const QStringList &bFields);

// For example "1.50MB".
QString formatFileSize(double bytes);
QString stripNamespace(const QString &qualifiedName);

} // namespace KCloudModuleUtil
