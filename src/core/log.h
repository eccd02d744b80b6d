#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>

// Each macro writes the line "[tag] Class::function message". The message is optional and is built
// by formatText: LOG_SHARE("fileId %1, state %2", fileId, state). The line is put together on the
// log's own thread, from the values as they were at the call (LogSite::write).
#define LOG_TAG(tag, ...) \
    KCloudModuleUtil::LogSite{KCloudModuleUtil::LogSite::Tagged, tag, __PRETTY_FUNCTION__}.write( \
        __VA_ARGS__)
// Under the tag of the share dialog.
#define LOG_SHARE(...) LOG_TAG(KCloudModuleUtil::shareLogTag, __VA_ARGS__)
// Under the name of the calling class.
#define LOG_CLASS(...) \
    KCloudModuleUtil::LogSite{KCloudModuleUtil::LogSite::UnderClass, nullptr, __PRETTY_FUNCTION__} \
        .write(__VA_ARGS__)
// Writes "Class::function message", without a tag.
#define LOG_PLAIN(...) \
    KCloudModuleUtil::LogSite{KCloudModuleUtil::LogSite::Plain, nullptr, __PRETTY_FUNCTION__} \
        .write(__VA_ARGS__)

// "Class::function" of the enclosing function, also from inside a lambda.
#define KNUV_FUNCTION KCloudModuleUtil::qualifiedFunctionName(__PRETTY_FUNCTION__)

// Everything here may be called from any thread.
namespace KCloudModuleUtil {

inline constexpr char shareLogTag[] = "newShare2022";

void writeModuleLog(const QString &text);
// Writes only where the user's setting "KNuvCloudModuleDbgLog" was on at the first call.
void writeModuleDebugLog(const QString &text);

void writeLogLine(const QString &tag, const QString &function, const QString &message = {});
// As writeLogLine, with the message put together on the log's own thread: the function may hold
// values only, such as strings and JSON objects.
void writeLogLineLater(const QString &tag, const QString &function,
                       std::function<QString()> message);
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

// What a value is kept as until its line is put together: a JSON object, a string or a number as
// it is, since each is safe to read from another thread; anything else as its text at once, since
// it may point into what the caller changes or frees afterwards.
template<typename Value>
constexpr bool isKeptAsItIs =
    std::disjunction_v<std::is_same<Value, QJsonObject>, std::is_same<Value, QString>,
                       std::is_arithmetic<Value>, std::is_enum<Value>>;

template<typename Value>
auto keptForLog(const Value &value)
{
    if constexpr (isKeptAsItIs<Value>)
        return value;
    else
        return toText(value);
}

// Where a line of the macros above comes from: its signature is the compiler's, which lives as
// long as the program.
struct LogSite
{
    enum Form { Tagged, UnderClass, Plain };

    Form form;
    const char *tag;
    const char *signature;

    template<typename... Values>
    void write(const QString &pattern = {}, const Values &...values) const
    {
        writeLater([site = *this, pattern, kept = std::make_tuple(keptForLog(values)...)] {
            return site.line(std::apply(
                [&](const auto &...value) { return formatText(pattern, value...); }, kept));
        });
    }

    // The whole line, with the message.
    QString line(const QString &message) const;

private:
    static void writeLater(std::function<QString()> line);
};

} // namespace KCloudModuleUtil
