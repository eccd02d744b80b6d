#pragma once

#include <QJsonObject>
#include <QVariantMap>

#include <json/value.h>

namespace JsonHelper {

// Compact text.
QString convertQJsonToString(const QJsonObject &object);
// Anything but the text of a JSON object gives an empty object.
QJsonObject convertStringToQJson(const QString &text);

Json::Value convertQJsonToJsonCpp(const QJsonValue &value);
QJsonValue convertJsonCppToQJsonValue(const Json::Value &value);
// Anything but an object gives an empty object.
QJsonObject convertJsonCppToQJson(const Json::Value &value);
// Values that JSON cannot hold, such as pointers, become null.
Json::Value variantMapToJsonValue(const QVariantMap &map);

} // namespace JsonHelper
