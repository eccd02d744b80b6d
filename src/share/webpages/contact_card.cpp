#include "share/webpages/contact_card.h"

#include "core/log.h"
#include "core/switches.h"

#include <ozmlite/app/logger.h>
#include <ozmlite/app/plugins.h>
#include <ozmlite/web/js_context.h>
#include <pelo/kcmc.h>

using KCloudModuleUtil::formatText;

namespace {

constexpr char pluginName[] = "kwebnuvcontactcard";
constexpr char showFunction[] = "KNuvShareWebPageJsApi::showContactCard";

void log(const char *function, int line, const QString &message)
{
    KxLoggerLite::writeInfo("knuvcloudmodule",
                            formatText("<%1#%2>ContactCard: %3", function, line, message));
}

} // namespace

void ContactCard::show(KxWebViewJSContext &context)
{
    const bool supported = KCloudModuleUtil::isSupportContactCard();
    log(showFunction, __LINE__, formatText("switchFlag%1", supported));
    if (!supported || (pelo::kcmc::support("ContactCard") && !checkIsDependPluginsOK()))
        return;

    const QString userId = context.getValue("userId").toString();
    const QString callFrom = context.getValue("callFrom").toString();
    if (userId.isEmpty() || callFrom.isEmpty())
        return context.setStatus("invalid param");

    const auto number = [&](const char *key) { return context.getValue(key).toInt(); };
    log(showFunction, __LINE__,
        formatText("userId%1,cardX%2,cardY%3,cardWidth%4,cardHeight%5,callFrom%6", userId,
                   number("x"), number("y"), number("width"), number("height"), callFrom));

    KPluginManager *plugins = KPluginManager::getInstance();
    if (!plugins)
        return context.setStatus(g_str_error);
    plugins->runPlugin(pluginName, {{"RunningParams", context.arguments()}});
    context.setOk();
}

bool ContactCard::checkIsDependPluginsOK()
{
    const KPluginManager *plugins = KPluginManager::getInstance();
    if (!plugins || !plugins->getPlugin(pluginName)) {
        log("KNuvShareWebPageJsApi::checkIsDependPluginsOK", __LINE__,
            formatText("pluginName: %1 not exist", pluginName));
        return false;
    }

    if (!m_loader)
        m_loader = new KPluginDependLoader(this, pluginName);
    if (m_loader->isLoaded())
        return true;

    const auto state = m_loader->loadByIgnoreFlowControl(KPluginDependLoader::InstalledOnly);
    m_loader->loadByIgnoreFlowControl(KPluginDependLoader::InstallIfMissing);
    return state == KPluginDependLoader::Loaded;
}
