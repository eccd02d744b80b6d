#include "core/conversions.h"

#include <ozmlite/app/json_helper.h>

namespace KCloudModuleUtil {

QString jsonObjectToString(const QJsonObject &object)
{
    return JsonHelper::convertQJsonToString(object);
}

QJsonObject stringToJsonObject(const QString &text)
{
    return JsonHelper::convertStringToQJson(text);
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
