#include "share/webpages/preload_container_library.h"

#include <ozmlite/app/libraries.h>

namespace {

constexpr char pluginName[] = "kcefpreload";
constexpr char libraryName[] = "khelixcefpreload";

template<typename Signature>
Signature *resolve(QLibrary *library, const char *name)
{
    return library ? reinterpret_cast<Signature *>(library->resolve(name)) : nullptr;
}

} // namespace

PreloadContainerLibrary::PreloadContainerLibrary()
{
    KLibraries *libraries = KLibraries::getInstance();
    const QString path = QString("./addons/%1").arg(pluginName);
    if (libraries && libraries->loadPluginByDllName(pluginName, libraryName, path))
        m_library = libraries->item(libraryName);
}

KxWebViewContainer *PreloadContainerLibrary::getAvailableContainer(const QString &key) const
{
    auto *take = resolve<KxWebViewContainer *(const QString &)>(
        m_library, "GetAvailablePreloadHelixContainer");
    return take ? take(key) : nullptr;
}

bool PreloadContainerLibrary::recoveryContainer(const QString &key,
                                                KxWebViewContainer *container) const
{
    auto *giveBack =
        resolve<bool(const QString &, KxWebViewContainer *)>(m_library, "RecoveryContainer");
    return container && giveBack && giveBack(key, container);
}
