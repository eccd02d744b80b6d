#include "core/log.h"

#include "core/conversions.h"

#include <ozmlite/app/logger.h>
#include <pelo/settings.h>

namespace KCloudModuleUtil {
namespace {

// Never freed: the module still logs while the program's statics go, as its servers close.
const QString &moduleName()
{
    static const auto *const name = new QString("KNuvCloudModule");
    return *name;
}

QString taggedLine(const QString &tag, const QString &function, const QString &message)
{
    return QString("[%1] %2 %3").arg(tag, function, message);
}

} // namespace

void writeModuleLog(const QString &text)
{
    KxLoggerLite::writeInfo(moduleName(), text);
}

void writeModuleDebugLog(const QString &text)
{
    static const bool enabled = pelo::KNUVCloudSettings().value("KNuvCloudModuleDbgLog").toBool();
    if (enabled)
        KxLoggerLite::writeInfo("KNuvCloudModule-Dbg", text);
}

void writeLogLine(const QString &tag, const QString &function, const QString &message)
{
    writeModuleLog(taggedLine(tag, function, message));
}

void writeLogLineLater(const QString &tag, const QString &function,
                       std::function<QString()> message)
{
    KxLoggerLite::writeInfo(moduleName(), [tag, function, message = std::move(message)] {
        return taggedLine(tag, function, message());
    });
}

QString LogSite::line(const QString &message) const
{
    const QString function = qualifiedFunctionName(signature);
    switch (form) {
    case Tagged:
        return taggedLine(tag, function, message);
    case UnderClass:
        return taggedLine(function.section("::", -2, -2), function, message);
    case Plain:
        break;
    }
    return function + ' ' + message;
}

void LogSite::writeLater(std::function<QString()> line)
{
    KxLoggerLite::writeInfo(moduleName(), std::move(line));
}

QString qualifiedFunctionName(const char *signature)
{
    QByteArray text(signature);
    text.replace("(anonymous namespace)::", "").replace("{anonymous}::", "");

    // The name is the last word before the parameter list, template arguments aside.
    QString name;
    int templateDepth = 0;
    for (const char character : qAsConst(text)) {
        if (character == '<' || character == '>')
            templateDepth += character == '<' ? 1 : -1;
        else if (templateDepth > 0)
            continue;
        else if (character == '(')
            break;
        else if (character == ' ' || character == '*' || character == '&')
            name.clear();
        else
            name += character;
    }
    return name;
}

QString toText(const QJsonObject &object)
{
    return jsonObjectToString(object);
}

} // namespace KCloudModuleUtil
