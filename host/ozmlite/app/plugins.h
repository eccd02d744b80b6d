#pragma once

#include <QObject>
#include <QVariantMap>

#include <optional>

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
    // The plug-in's entry in "plugins" of host.json; nothing when it is not installed.
    std::optional<QString> getPlugin(const QString &name) const;

    // The suite's other plug-ins are absent here, so a run is only noted in the journal.
    void runPlugin(const QString &name, const QVariantMap &arguments);
};

// Makes a plug-in ready to run. Nothing can be installed here, so both modes load just the plug-ins
// that host.json lists.
class KPluginDependLoader : public QObject
{
public:
    enum Mode { InstallIfMissing = 0, InstalledOnly = 1 };
    enum State { Missing = 0, Loaded = 3 };

    KPluginDependLoader(QObject *parent, const QString &pluginName);

    bool isLoaded() const { return m_state == Loaded; }
    State loadByIgnoreFlowControl(Mode mode);

private:
    QString m_pluginName;
    State m_state = Missing;
};
