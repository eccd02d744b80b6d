#include "core/log.h"

#include "core/conversions.h"

#include <ozmlite/app/logger.h>
#include <pelo/settings.h>

namespace KCloudModuleUtil {

void writeModuleLog(const QString &text)
{
    KxLoggerLite::writeInfo("KNuvCloudModule", text);
}

void writeModuleDebugLog(const QString &text)
{
    static const bool enabled = pelo::KNUVCloudSettings().value("KNuvCloudModuleDbgLog").toBool();
    if (enabled)
        KxLoggerLite::writeInfo("KNuvCloudModule-Dbg", text);
}

void writeLogLine(const QString &tag, const QString &function, const QString &message)
{
    writeModuleLog(QString("[%1] %2 %3").arg(tag, function, message));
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
