#pragma once

#include "widgetservice/widget_def.h"

// How the proxies of one caller type rank when the server chooses the process for a window. The
// defaults are those of a caller type that the rules do not name.
struct CallerTypeWidgetPolicy
{
    int level = 512;
    // Its requests may be served by another proxy.
    bool allowShowOuterWidget = false;
    // It builds windows for requesters of a lower level.
    bool allowShowWidgetByOuter = false;
    // Its open window also serves requesters of its own level.
    bool sameLevelActivatedFirst = true;
};

using CallerTypePolicies = QMap<CallerType, CallerTypeWidgetPolicy>;

// The content of the rules file: a group for each widget type, and in it one for each caller type.
struct WidgetRules
{
    // A missing file gives no rules; a missing key gives 0 or false.
    static WidgetRules load(const QString &path);

    QMap<WidgetTypeDef::Type, QString> modules;
    QMap<WidgetTypeDef::Type, CallerTypePolicies> policies;
};
