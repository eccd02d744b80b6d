#pragma once

#include "widgetservice/widget_def.h"

#include "widgetservice/widget_creator.h"

#include <vector>

struct WindowClass
{
    WidgetTypeDef::Type type;
    KNuvCloudWidgetCreator *(*newCreator)();
};

template<typename Window>
KNuvCloudWidgetCreator *newCreator()
{
    return new KNuvCloudWidgetCreatorTemplate<Window>;
}

// What the widget service needs of the layers above it, which it may not include.
struct ModuleWiring
{
    // Asked once, at the first request for a window.
    std::vector<WindowClass> (*windowClasses)() = nullptr;
    void (*startOpenShareWorkflow)(const QJsonObject &params) = nullptr;
};
