#pragma once

#include <QObject>
#include <QVariantMap>

// Notes in the profile's journal "plugins" which plug-ins were used.
class KPluginInfoCollector
{
public:
    static void collectRunInfoByModuleName(const QString &moduleName);
};

namespace kpluginconfig {

// The folder that "plugins/NAME" of host.json gives a plug-in, or the default.
QString getPluginPath(const QString &name, const QString &defaultPath = {});

} // namespace kpluginconfig

class KPluginManager : public QObject
{
public:
    // Null when the host has no plug-in manager.
    static KPluginManager *getInstance();

    // The installation's folder for the plug-in; empty when that must exist and does not.
    QString getPluginPath(const QString &name, bool mustExist) const;
    // The suite's other plug-ins are absent here, so a run is only noted in the journal.
    void runPlugin(const QString &name, const QVariantMap &arguments);
};
