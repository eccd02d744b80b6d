#pragma once

#include <QMultiHash>
#include <QObject>
#include <QStringList>

class QTranslator;

namespace pelo {

namespace i18n {

// A locale name such as "en_US".
QString uiLanguage();
// Whether layouts must leave room for texts longer than Chinese ones. An international edition
// counts whatever its language, unless `byLanguageOnly` is set.
bool internationalUi(bool byLanguageOnly = false);

} // namespace i18n

// Installs the translations of plug-ins: NAME.qm in the folder mui/LANGUAGE of their resources,
// over the one in mui/en_US, which gives what the language's own lacks.
class KAppTranslators : public QObject
{
public:
    void installPluginTranslation(const QString &pluginName, const QStringList &translationNames,
                                  const void *moduleAddress = nullptr);
    void uninstallPluginTranslation(const QString &pluginName, const void *moduleAddress = nullptr);

private:
    QMultiHash<QString, QTranslator *> m_translators;
};

} // namespace pelo
