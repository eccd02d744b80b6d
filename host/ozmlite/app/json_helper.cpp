#include "ozmlite/app/json_helper.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace JsonHelper {
namespace {

Json::Value toNumber(const QJsonValue &value)
{
    const QVariant number = value.toVariant();
    if (number.type() == QVariant::LongLong)
        return Json::Int64(number.toLongLong());
    return value.toDouble();
}

} // namespace

QString convertQJsonToString(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonObject convertStringToQJson(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

Json::Value convertQJsonToJsonCpp(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return toNumber(value);
    case QJsonValue::String:
        return value.toString().toStdString();
    case QJsonValue::Array: {
        Json::Value array(Json::arrayValue);
        for (const QJsonValue element : value.toArray())
            array.append(convertQJsonToJsonCpp(element));
        return array;
    }
    case QJsonValue::Object: {
        Json::Value members(Json::objectValue);
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            members[it.key().toStdString()] = convertQJsonToJsonCpp(*it);
        return members;
    }
    default:
        return {};
    }
}

QJsonValue convertJsonCppToQJsonValue(const Json::Value &value)
{
    if (value.isBool())
        return value.asBool();
    if (value.isInt64())
        return qint64(value.asInt64());
    if (value.isNumeric())
        return value.asDouble();
    if (value.isString())
        return QString::fromStdString(value.asString());
    if (value.isObject())
        return convertJsonCppToQJson(value);
    if (!value.isArray())
        return {};

    QJsonArray array;
    for (const Json::Value &element : value)
        array.append(convertJsonCppToQJsonValue(element));
    return array;
}

QJsonObject convertJsonCppToQJson(const Json::Value &value)
{
    QJsonObject object;
    if (value.isObject()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            object.insert(QString::fromStdString(it.name()), convertJsonCppToQJsonValue(*it));
    }
    return object;
}

Json::Value variantMapToJsonValue(const QVariantMap &map)
{
    return convertQJsonToJsonCpp(QJsonObject::fromVariantMap(map));
}

} // namespace JsonHelper
