/*
 * Connects the module to the suite's look through a proxy that an add-on library makes. The first
 * instance() call installs the translations and resources, then finds the library, calls its
 * factory and registers the sub-theme. The queries go through that proxy and give neutral answers
 * without it. onAppAboutToQuit() takes the set-up back at quitting, while the destructor runs only
 * when static objects are destroyed.
 */
#include "core/skin.h"

#include "core/paths.h"

#include <addons/skin/skin_proxy.h>
#include <desktop/loaded_library.h>
#include <ozmlite/app/core_application.h>
#include <ozmlite/app/plugins.h>
#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_skin.h>
#include <ozmlite/widgets/morph_manager.h>
#include <ozmlite/widgets/theme_data.h>
#include <pelo/dirs.h>
#include <pelo/i18n.h>

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QResource>

namespace {

constexpr char translationName[] = "knuvcloudmodule";

namespace CloudSkinLibraryLocator {

constexpr char pluginName[] = "knuvcloudskin";
constexpr char factoryName[] = "getNuvCloudSkinProxy";
constexpr char requiredVersion[] = "1.0.0";

// Versions are compatible when their major numbers agree. Anything but three parts counts as 0.
uint majorVersion(const QString &version)
{
    // "1.4.2" gives 1 and "1.4" gives 0. The line end that readLine() leaves on the text stays in
    // the third part, which is not converted.
    const QStringList parts = version.split('.', Qt::SkipEmptyParts);
    return parts.size() == 3 ? parts.first().toUInt() : 0;
}

// The library's path, if the folder holds a compatible one.
QString checkSkinLibraryDir(const QString &directory)
{
    const QString library = QDir(directory).filePath(pelo::getLibFileName(pluginName));
    QFile versionFile(QDir(directory).filePath("version.tag"));
    // QDir takes an empty path for the working folder, so an empty directory is refused
    // explicitly. A folder without a readable version.tag counts as having no library.
    if (directory.isEmpty() || !QFile::exists(library) || !versionFile.open(QIODevice::ReadOnly))
        return {};
    const bool compatible = majorVersion(versionFile.readLine()) == majorVersion(requiredVersion);
    return compatible ? library : QString();
}

QString locateSkinLibrary()
{
    // The configured path goes before the one that the plugin manager knows.
    QString directory = kpluginconfig::getPluginPath(pluginName, {});
    if (directory.isEmpty()) {
        const KPluginManager *plugins = KCoreApplication::getPluginMgr();
        if (!plugins)
            return {};
        directory = plugins->getPluginPath(pluginName, true);
    }

    const QString frameworks = pelo::dirs::frameworks({}, nullptr);
    const QString installRoot = pelo::dirs::radareInstallRoot();
    const QString addonDirectory = QString("%1/addons/%2").arg(frameworks, pluginName);
    // Libraries that run from outside the installation bring their own add-ons.
    if (directory.startsWith(installRoot) && !frameworks.startsWith(installRoot))
        directory = addonDirectory;

    // The add-on folder beside the module's own libraries is the second choice. It is not tried
    // when the first folder already lay below the frameworks, as it does after the replacement
    // above.
    const QString library = checkSkinLibraryDir(directory);
    if (library.isEmpty() && !directory.startsWith(frameworks))
        return checkSkinLibraryDir(addonDirectory);
    return library;
}

QFunctionPointer resolveSkinProxyFactory()
{
    // A copy that is already loaded in the process is preferred, and then no folder is searched.
    const QString fileName = pelo::getLibFileName(pluginName);
    if (const auto factory = desktop::resolveInLoadedLibrary(fileName, factoryName))
        return *factory;

    // The search runs once and its result is kept, an empty one too, so an add-on that appears
    // later is not found. QLibrary::resolve() loads the library and leaves it loaded.
    static const QString path = locateSkinLibrary();
    return path.isEmpty() ? nullptr : QLibrary::resolve(path, factoryName);
}

KNuvCloudSkinProxy *createSkinProxy()
{
    // A plain function pointer carries no signature, so the cast relies on the library exporting
    // the factory with exactly this type.
    const auto factory = reinterpret_cast<KNuvCloudSkinProxyFactory>(resolveSkinProxyFactory());
    return factory ? factory() : nullptr;
}

} // namespace CloudSkinLibraryLocator
} // namespace

KNuvCloudSkin *KNuvCloudSkin::instance()
{
    static KNuvCloudSkin skin;
    return &skin;
}

KNuvCloudSkin::KNuvCloudSkin()
{
    if (pelo::KAppTranslators *translator = KCoreApplication::translator())
        translator->installPluginTranslation(translationName, {translationName}, translationName);
    QResource::registerResource(KCloudModuleUtil::moduleDataFilePath());

    m_skinProxy = CloudSkinLibraryLocator::createSkinProxy();
    if (m_skinProxy) {
        // The signal is looked up by its text at run time, so a changed name or parameter list
        // would not stop the build; the connection would just be missing.
        connect(m_skinProxy, SIGNAL(skinChanged()), this, SIGNAL(skinChanged()));
        m_skinProxy->registerSubTheme(KCloudModuleUtil::moduleName(),
                                      KCloudModuleUtil::subThemeDir(), {});
    }
    m_morphManager = new KMorphManager(QCoreApplication::instance());
}

// At the module's end, Qt's list of resources still exists: it was made before this object.
// Unregistering a file that onAppAboutToQuit() has given back already does nothing.
KNuvCloudSkin::~KNuvCloudSkin()
{
    QResource::unregisterResource(KCloudModuleUtil::moduleDataFilePath());
}

QString KNuvCloudSkin::currentSkinName() const
{
    // Every dark skin goes by the suite's default dark name, whatever its own name is. Only for
    // other skins is the name read from the skin itself.
    if (isDarkSkin())
        return KSkin::getDefaultDarkSkinName();
    return liteSkin() ? liteSkin()->getSkinInfo().name : QString();
}

bool KNuvCloudSkin::isDarkSkin() const
{
    // The proxy, its skin and the skin's property source may each be missing, and the answer is
    // then false.
    const KLiteThemeData *source = liteSkin() ? liteSkin()->propertySource() : nullptr;
    return source && source->hint(KDrawHelper::CommonPalette, "is-dark-skin") != 0;
}

KLiteSkin *KNuvCloudSkin::liteSkin() const
{
    return m_skinProxy ? m_skinProxy->liteSkin() : nullptr;
}

void KNuvCloudSkin::onAppAboutToQuit()
{
    if (pelo::KAppTranslators *translator = KCoreApplication::translator())
        translator->uninstallPluginTranslation(translationName, translationName);
    QResource::unregisterResource(KCloudModuleUtil::moduleDataFilePath());
    // The proxy pointer is kept, since the queries still read through it after this.
    if (m_skinProxy)
        m_skinProxy->unregisterSubTheme(KCloudModuleUtil::moduleName());
    // deleteLater() leaves the deletion to the event loop, so the manager is not destroyed in the
    // middle of a call of its own. Clearing the pointer at once makes a second call skip this
    // step.
    if (m_morphManager)
        m_morphManager->deleteLater();
    m_morphManager = nullptr;
}
