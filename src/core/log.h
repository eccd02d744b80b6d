#pragma once

#include <QString>

#include <string>
#include <type_traits>

class QJsonObject;

// Each macro writes the line "[tag] Class::function message". The message is optional and is built
// by formatText: LOG_SHARE("fileId %1, state %2", fileId, state).
#define LOG_TAG(tag, ...) \
    KCloudModuleUtil::writeLogLine(tag, KNUV_FUNCTION, KCloudModuleUtil::formatText(__VA_ARGS__))
// Under the tag of the share dialog.
#define LOG_SHARE(...) LOG_TAG(KCloudModuleUtil::shareLogTag, __VA_ARGS__)
// Under the name of the calling class.
#define LOG_CLASS(...) LOG_TAG(KNUV_FUNCTION.section("::", -2, -2), __VA_ARGS__)
// Writes "Class::function message", without a tag.
#define LOG_PLAIN(...) \
    KCloudModuleUtil::writeModuleLog(KNUV_FUNCTION + ' ' \
                                     + KCloudModuleUtil::formatText(__VA_ARGS__))

// "Class::function" of the enclosing function, also from inside a lambda.
#define KNUV_FUNCTION KCloudModuleUtil::qualifiedFunctionName(__PRETTY_FUNCTION__)

// Everything here may be called from any thread.
namespace KCloudModuleUtil {

inline constexpr char shareLogTag[] = "newShare2022";

void writeModuleLog(const QString &text);
// Writes only where the user's setting "KNuvCloudModuleDbgLog" was on at the first call.
void writeModuleDebugLog(const QString &text);

void writeLogLine(const QString &tag, const QString &function, const QString &message = {});
QString qualifiedFunctionName(const char *signature);

inline QString toText(const QString &text)
{
    return text;
}

inline QString toText(const char *text)
{
    return QString::fromUtf8(text);
}

inline QString toText(const std::string &text)
{
    return QString::fromStdString(text);
}

QString toText(const QJsonObject &object);

// Flags become 1 or 0, and enumerators their number.
template<typename Number,
         typename = std::enable_if_t<std::is_arithmetic_v<Number> || std::is_enum_v<Number>>>
QString toText(Number number)
{
    if constexpr (std::is_enum_v<Number>)
        return QString::number(qint64(number));
    else
        return QString::number(number);
}

// Fills %1, %2... in one pass, so that a value holding "%2" stays as it is.
template<typename... Values>
QString formatText(const QString &pattern = {}, const Values &...values)
{
    if constexpr (sizeof...(values) == 0)
        return pattern;
    else
        return pattern.arg(toText(values)...);
}

} // namespace KCloudModuleUtil
