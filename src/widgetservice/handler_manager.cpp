/*
 * Finds the handler that serves a widget type, building the default handler at the first lookup
 * that allows it for a type which the rules assign to no module. One instance per process holds
 * the wiring, the rules and the type map. The wiring must be set before that lookup, since the
 * default handler works on its own copy.
 */
#include "widgetservice/handler_manager.h"

#include "core/paths.h"

namespace {

// Serves the module's own windows.
class KNuvCloudWidgetsHandlerDefault : public KNuvCloudWidgetsHandlerBase
{
public:
    explicit KNuvCloudWidgetsHandlerDefault(const ModuleWiring &wiring)
        : m_wiring(wiring)
    {
    }

protected:
    void registerCreators() override
    {
        for (const WindowClass &window : m_wiring.windowClasses())
            addWidgetCreator(window.type, window.newCreator());
    }

private:
    const ModuleWiring m_wiring;
};

} // namespace

KNuvCloudWidgetsHandlerManager *KNuvCloudWidgetsHandlerManager::instance()
{
    static KNuvCloudWidgetsHandlerManager manager;
    return &manager;
}

KNuvCloudWidgetsHandlerBase *KNuvCloudWidgetsHandlerManager::getHandler(WidgetTypeDef::Type type,
                                                                        bool build)
{
    // The cheap tests come first, so the rules are loaded here only for a valid type and while no
    // default handler exists.
    if (build && !m_defaultHandler && isWidgetTypeValid(type)
        && rules().modules.value(type).isEmpty()) {
        buildDefaultHandler();
    }
    return m_handlers.value(type).data();
}

void KNuvCloudWidgetsHandlerManager::forEachHandler(
    const std::function<bool(KNuvCloudWidgetsHandlerBase *)> &visit) const
{
    for (const auto &handler : m_handlers) {
        if (!visit || !visit(handler.data()))
            return;
    }
}

CallerTypePolicies KNuvCloudWidgetsHandlerManager::getCallerTypePolicies(WidgetTypeDef::Type type)
{
    return rules().policies.value(type);
}

const WidgetRules &KNuvCloudWidgetsHandlerManager::rules()
{
    if (!m_rules)
        m_rules = WidgetRules::load(KCloudModuleUtil::resourceFilePath("nuvcloudwidgets.ini"));
    return *m_rules;
}

void KNuvCloudWidgetsHandlerManager::buildDefaultHandler()
{
    // Nothing is recorded here, so a later lookup tries again once the wiring has been set.
    if (!m_wiring.windowClasses)
        return;

    m_defaultHandler = std::make_unique<KNuvCloudWidgetsHandlerDefault>(m_wiring);
    m_defaultHandler->init();
    // From here on, a lookup of one of these types succeeds even without `build`.
    for (const WidgetTypeDef::Type type : m_defaultHandler->getWidgetTypes())
        m_handlers.insert(type, m_defaultHandler.get());
}
