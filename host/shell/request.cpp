/*
 * Converts between widget types and their text forms, and derives a request's process mode from
 * its remote flag. Parsing and listing both go through isWidgetTypeValid, so what is listed can
 * also be parsed.
 */
#include "shell/request.h"

#include <QMetaEnum>

using namespace KNuvCloudWidgetsGlobalDef;

namespace shell {
namespace {

constexpr char typeKeyPrefix[] = "KNuvCloudWidgetType_";

} // namespace

WidgetProcessMode Request::mode() const
{
    return remote ? WidgetProcessMode_ViaServer : WidgetProcessMode_InProcess;
}

std::optional<Proxy::WidgetType> parseWidgetType(const QString &text)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    int type = isNumber ? number : widgetTypeFromKey(text);
    // Only text that is no number gets this second try: "TestWindow" becomes
    // "KNuvCloudWidgetType_TestWindow".
    if (!isNumber && !isWidgetTypeValid(type))
        type = widgetTypeFromKey(typeKeyPrefix + text);
    if (!isWidgetTypeValid(type))
        return std::nullopt;
    return Proxy::WidgetType(type);
}

QStringList widgetTypeNames()
{
    const QMetaEnum types = QMetaEnum::fromType<WidgetTypeDef::Type>();
    QStringList names;
    for (int i = 0; i < types.keyCount(); ++i) {
        if (isWidgetTypeValid(types.value(i))) {
            // sizeof counts the terminating null of the prefix, hence the 1 taken off.
            const QString name = QString(types.key(i)).mid(int(sizeof typeKeyPrefix) - 1);
            names.append(QString("%1 %2").arg(QString::number(types.value(i)), name));
        }
    }
    return names;
}

} // namespace shell
