#pragma once

#include <QHash>
#include <QLibrary>

// The add-on libraries that this process has loaded. They stay loaded.
class KLibraries : public QObject
{
public:
    // Null when the host has no registry.
    static KLibraries *getInstance();

    // `folder` is relative to the installation's libraries; "plugins/PLUGIN" of host.json overrides
    // it.
    bool loadPluginByDllName(const QString &pluginName, const QString &libraryName,
                             const QString &folder);
    QLibrary *item(const QString &libraryName) const { return m_libraries.value(libraryName); }

private:
    QHash<QString, QLibrary *> m_libraries;
};
