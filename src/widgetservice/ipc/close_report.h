#pragma once

#include "widgetservice/widget_def.h"

// A window's close result on its way to a proxy of another process: first from the window's
// process to the server, then from there to the proxy's.
struct CloseReport
{
    static CloseReport fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool isValid() const;

    bool fromClient;
    QString proxyId;
    WidgetTypeDef::Type widgetType;
    QString widgetId;
    QJsonObject widgetArgs;
    QJsonObject closeResult;
};
