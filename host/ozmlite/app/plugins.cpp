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

void KPluginManager::runPlugin(const QString &name, const QVariantMap &arguments)
{
    pelo::profile::appendRecord(
        "plugins", {{"name", name}, {"arguments", QJsonObject::fromVariantMap(arguments)}});
}
