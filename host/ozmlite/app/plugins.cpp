/*
 * Looks plug-ins up in the profile's "plugins" value or the addons folder, and notes their use in
 * the journal. The loader asks the application's manager for the entry alone, so loading starts
 * nothing and checks no folder.
 */
#include "ozmlite/app/plugins.h"

#include "ozmlite/app/core_application.h"

#include <pelo/dirs.h>
#include <pelo/profile.h>

#include <QDir>

void KPluginInfoCollector::collectRunInfoByModuleName(const QString &moduleName)
{
    pelo::profile::appendRecord("plugins", {{"name", moduleName}});
}

QString kpluginconfig::getPluginPath(const QString &name, const QString &defaultPath)
{
    // An entry that is missing or no string gives the default, but an empty string is returned as
    // it stands.
    return pelo::profile::value("plugins")[name].toString(defaultPath);
}

KPluginManager *KPluginManager::getInstance()
{
    return KCoreApplication::getPluginMgr();
}

QString KPluginManager::getPluginPath(const QString &name, bool mustExist) const
{
    const QString folder = pelo::dirs::frameworks("addons/" + name);
    return !mustExist || QDir(folder).exists() ? folder : QString();
}

std::optional<QString> KPluginManager::getPlugin(const QString &name) const
{
    const QJsonValue entry = pelo::profile::value("plugins")[name];
    // An empty string still counts as installed.
    return entry.isString() ? std::optional(entry.toString()) : std::nullopt;
}

void KPluginManager::runPlugin(const QString &name, const QVariantMap &arguments)
{
    pelo::profile::appendRecord(
        "plugins", {{"name", name}, {"arguments", QJsonObject::fromVariantMap(arguments)}});
}

KPluginDependLoader::KPluginDependLoader(QObject *parent, const QString &pluginName)
    : QObject(parent)
    , m_pluginName(pluginName)
{
}

KPluginDependLoader::State KPluginDependLoader::loadByIgnoreFlowControl(Mode)
{
    const KPluginManager *plugins = KPluginManager::getInstance();
    // Without a manager the result is Missing too. Each call looks again, so Loaded can turn back
    // into Missing.
    m_state = plugins && plugins->getPlugin(m_pluginName) ? Loaded : Missing;
    return m_state;
}
