#include "pelo/i18n.h"

#include "pelo/dirs.h"
#include "pelo/profile.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace pelo {
namespace {

constexpr char fallbackLanguage[] = "en_US";

} // namespace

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
    // Some source texts are keys, such as the one whose translation is a separator. A language
    // that a plug-in brings no catalogue for, or one that lacks a message, takes the English one:
    // translators are asked newest first, so the language's own goes in last.
    const QString mui = dirs::resources(pluginName, moduleAddress) + "/mui/";
    QStringList languages{fallbackLanguage};
    if (const QString language = i18n::uiLanguage(); language != fallbackLanguage)
        languages.append(language);
    for (const QString &name : translationNames) {
        for (const QString &language : languages) {
            auto translator = std::make_unique<QTranslator>(this);
            if (!translator->load(name, mui + language))
                continue;
            QCoreApplication::installTranslator(translator.get());
            m_translators.insert(pluginName, translator.release());
        }
    }
}

void KAppTranslators::uninstallPluginTranslation(const QString &pluginName, const void *)
{
    qDeleteAll(m_translators.values(pluginName));
    m_translators.remove(pluginName);
}

} // namespace pelo
