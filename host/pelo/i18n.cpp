#include "pelo/i18n.h"

#include "pelo/dirs.h"
#include "pelo/profile.h"

#include <QCoreApplication>
#include <QTranslator>

namespace pelo {

QString i18n::uiLanguage()
{
    return profile::value("application/language").toString();
}

bool i18n::internationalUi(bool byLanguageOnly)
{
    return !uiLanguage().startsWith("zh")
        || (!byLanguageOnly && profile::value("application/international").toBool());
}

void KAppTranslators::installPluginTranslation(const QString &pluginName,
                                               const QStringList &translationNames,
                                               const void *moduleAddress)
{
    const QString folder =
        dirs::resources(pluginName, moduleAddress) + "/mui/" + i18n::uiLanguage();
    for (const QString &name : translationNames) {
        auto *translator = new QTranslator(this);
        m_translators.insert(pluginName, translator);
        if (translator->load(name, folder))
            QCoreApplication::installTranslator(translator);
    }
}

void KAppTranslators::uninstallPluginTranslation(const QString &pluginName, const void *)
{
    qDeleteAll(m_translators.values(pluginName));
    m_translators.remove(pluginName);
}

} // namespace pelo
