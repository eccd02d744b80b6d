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

// From a valid type's number or key name.
std::optional<Proxy::WidgetType> parseWidgetType(const QString &text);

} // namespace shell
