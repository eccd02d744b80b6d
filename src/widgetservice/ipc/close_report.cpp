/*
 * Converts a close report to JSON and back, so both directions must use the same keys.
 */
#include "widgetservice/ipc/close_report.h"

CloseReport CloseReport::fromJson(const QJsonObject &json)
{
    // The values follow the struct's declaration order. A missing key reads as false, zero or
    // empty, and isValid() rejects an empty id.
    return {
        json["fromClient"].toBool(),
        json["proxyId"].toString(),
        WidgetTypeDef::Type(json["widgetType"].toInt()),
        json["widgetId"].toString(),
        json["argsObj"].toObject(),
        json["resultObj"].toObject(),
    };
}

QJsonObject CloseReport::toJson() const
{
    return {
        {"fromClient", fromClient}, {"proxyId", proxyId},    {"widgetType", widgetType},
        {"widgetId", widgetId},     {"argsObj", widgetArgs}, {"resultObj", closeResult},
    };
}

bool CloseReport::isValid() const
{
    return !proxyId.isEmpty() && !widgetId.isEmpty() && isWidgetTypeValid(widgetType);
}
