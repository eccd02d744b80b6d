/*
 * Reads the rules file into a map of policies, by widget type and then by caller type. Groups
 * whose name is no valid widget type are skipped.
 */
#include "widgetservice/widget_rules.h"

#include <QFile>
#include <QSettings>

WidgetRules WidgetRules::load(const QString &path)
{
    WidgetRules rules;
    if (!QFile::exists(path))
        return rules;

    QSettings file(path, QSettings::IniFormat);
    for (const QString &typeKey : file.childGroups()) {
        const auto type =
            WidgetTypeDef::Type(KNuvCloudWidgetsGlobalDef::widgetTypeFromKey(typeKey));
        if (!isWidgetTypeValid(type))
            continue;

        rules.modules.insert(type, file.value("module").toString());
        file.beginGroup(typeKey);
        for (const CallerType &callerType : file.childGroups()) {
            file.beginGroup(callerType);
            // In the order of the policy's members. A group without a level gets 0, not the 512 of
            // a caller type that has no group.
            rules.policies[type][callerType] = {
                file.value("level").toInt(),
                file.value("allowShowOuterWidget").toBool(),
                file.value("allowShowWidgetByOuter").toBool(),
                file.value("sameLevelActivatedFirst").toBool(),
            };
            file.endGroup();
        }
        // Without this the next type's group would be sought inside this one.
        file.endGroup();
    }
    return rules;
}
