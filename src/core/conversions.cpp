#include "core/conversions.h"

#include <ozmlite/app/json_helper.h>

#include <cmath>

namespace KCloudModuleUtil {

QString jsonObjectToString(const QJsonObject &object)
{
    return JsonHelper::convertQJsonToString(object);
}

QJsonObject stringToJsonObject(const QString &text)
{
    return JsonHelper::convertStringToQJson(text);
}

qint64 integerOf(const QJsonValue &value)
{
    if (value.isString()) {
        bool isNumber = false;
        const qint64 number = value.toString().toLongLong(&isNumber, 10);
        return isNumber ? number : 0;
    }
    // 2^63: converting a double outside [-2^63, 2^63) is undefined.
    constexpr double bound = 9223372036854775808.0;
    const double number = value.toDouble();
    const bool fits = number >= -bound && number < bound && std::trunc(number) == number;
    return fits ? qint64(number) : 0;
}

QString stdStringToQString(const std::string &bytes)
{
    return QString::fromUtf8(bytes.data(), int(bytes.size()));
}

std::string qStringToStdString(const QString &text)
{
    return text.toStdString();
}

bool isJsonEqualOnFields(const QJsonObject &a, const QStringList &aFields, const QJsonObject &b,
                         const QStringList &bFields)
{
    const auto agreeOn = [&](const QString &field) {
        return field.isEmpty() || a.value(field) == b.value(field);
    };
    return aFields == bFields && std::all_of(aFields.begin(), aFields.end(), agreeOn);
}

QString formatFileSize(double bytes)
{
    constexpr double step = 1024;
    const char *unit = "B";
    for (const char *largerUnit : {"KB", "MB", "GB"}) {
        if (bytes < step)
            break;
        bytes /= step;
        unit = largerUnit;
    }
    return QString::number(bytes, 'f', 2) + unit;
}

QString stripNamespace(const QString &qualifiedName)
{
    const int separator = qualifiedName.lastIndexOf("::");
    return separator < 0 ? qualifiedName : qualifiedName.mid(separator + 2);
}

} // namespace KCloudModuleUtil
