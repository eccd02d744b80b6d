#pragma once

#include <knuvcloudmodule/widgets_proxy.h>

#include <optional>

namespace shell {

using Proxy = KNuvCloudWidgetsProxyBase;

// What nuvhost asks of the module.
struct Request
{
    Proxy::WidgetProcessMode mode() const;

    Proxy::ShowWidgetArg arg;
    bool remote = false;
};

// From a valid type's number, its key name, or that name without "KNuvCloudWidgetType_".
std::optional<Proxy::WidgetType> parseWidgetType(const QString &text);
// "1 TestWindow" and so on, for each valid type.
QStringList widgetTypeNames();

} // namespace shell
