#include "shell/request.h"

using namespace KNuvCloudWidgetsGlobalDef;

namespace shell {

WidgetProcessMode Request::mode() const
{
    return remote ? WidgetProcessMode_ViaServer : WidgetProcessMode_InProcess;
}

std::optional<Proxy::WidgetType> parseWidgetType(const QString &text)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    const int type = isNumber ? number : widgetTypeFromKey(text);
    if (!isWidgetTypeValid(type))
        return std::nullopt;
    return Proxy::WidgetType(type);
}

} // namespace shell
