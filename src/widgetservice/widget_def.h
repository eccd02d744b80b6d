#pragma once

#include <knuvcloudmodule/widget_property.h>

// Inside the module these go by their short names.
using KNuvCloudWidgetsDef::WidgetProperty;
using KNuvCloudWidgetsGlobalDef::isWidgetTypeValid;
using KNuvCloudWidgetsGlobalDef::ShowWidgetArg;
using KNuvCloudWidgetsGlobalDef::WidgetProcessMode;
using KNuvCloudWidgetsGlobalDef::WidgetTypeDef;

using CallerType = QString;

namespace KNuvCloudWidgetsDef {

// Pointers in the extension map do not survive the JSON form.
QJsonObject widgetPropertyToJson(const WidgetProperty &property);
// A missing key gives an empty value or 0, not the field's default.
WidgetProperty widgetPropertyFromJson(const QJsonObject &json);

ShowWidgetArg showWidgetArgFromProperty(const WidgetProperty &property);

// Whether both name the same characteristic fields and their arguments agree on them.
bool matchOnFields(const WidgetProperty &a, const WidgetProperty &b);

} // namespace KNuvCloudWidgetsDef
