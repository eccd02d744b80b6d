#pragma once

#include "core/object_pointer.h"
#include "widgetservice/module_wiring.h"
#include "widgetservice/widget_rules.h"

#include "widgetservice/widgets_handler_base.h"

#include <functional>
#include <optional>

// Knows which handler serves a widget type in this process, and the rules file.
class KNuvCloudWidgetsHandlerManager
{
public:
    static KNuvCloudWidgetsHandlerManager *instance();

    void setWiring(const ModuleWiring &wiring) { m_wiring = wiring; }

    // Null for a type that nobody serves. `build` allows the default handler to be built.
    KNuvCloudWidgetsHandlerBase *getHandler(WidgetTypeDef::Type type, bool build);
    // Visits the handler of each type, which may be null, until `visit` returns false.
    void forEachHandler(const std::function<bool(KNuvCloudWidgetsHandlerBase *)> &visit) const;
    CallerTypePolicies getCallerTypePolicies(WidgetTypeDef::Type type);

private:
    KNuvCloudWidgetsHandlerManager() = default;

    const WidgetRules &rules();
    void buildDefaultHandler();

    ModuleWiring m_wiring;
    std::optional<WidgetRules> m_rules;
    std::unique_ptr<KNuvCloudWidgetsHandlerBase> m_defaultHandler;
    QMap<WidgetTypeDef::Type, KObjectPointer<KNuvCloudWidgetsHandlerBase>> m_handlers;
};
