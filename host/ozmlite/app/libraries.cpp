#include "ozmlite/app/libraries.h"

#include "ozmlite/app/host_service.h"
#include "ozmlite/app/plugins.h"

#include <pelo/dirs.h>

#include <QDir>

#include <memory>

KLibraries *KLibraries::getInstance()
{
    return ozmlite::hostService<KLibraries>("libraries");
}

bool KLibraries::loadPluginByDllName(const QString &pluginName, const QString &libraryName,
                                     const QString &folder)
{
    if (m_libraries.contains(libraryName))
        return true;

    const QDir directory(kpluginconfig::getPluginPath(pluginName, pelo::dirs::frameworks(folder)));
    auto library =
        std::make_unique<QLibrary>(directory.absoluteFilePath(pelo::getLibFileName(libraryName)));
    if (!library->load())
        return false;

    library->setParent(this);
    m_libraries.insert(libraryName, library.release());
    return true;
}
