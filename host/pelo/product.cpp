/*
 * Answers each question from host.json at the time of the call, so an edit takes effect without a
 * restart; only getFuncRegSwitchState also consults the user's settings.
 */
#include "pelo/product.h"

#include "pelo/profile.h"

#include <QJsonArray>
#include <QSettings>

namespace pelo {

QString appName()
{
    return profile::value("application/name").toString();
}

namespace product {

bool getFuncSwitchState(const QString &name, bool defaultValue, const PELORegInfo &)
{
    // Only a JSON boolean counts: a missing switch or the string "false" gives `defaultValue`.
    return profile::value("productSwitches")[name].toBool(defaultValue);
}

bool getFuncRegSwitchState(const QString &name, bool defaultValue, const PELORegInfo &regInfo)
{
    QSettings settings(regInfo.organization, regInfo.application);
    for (const QString &group : regInfo.groups)
        settings.beginGroup(group);
    // `defaultValue` is reached only when neither the user's settings nor host.json decides.
    return settings.value(name, getFuncSwitchState(name, defaultValue)).toBool();
}

bool isWin10NuvDriveModeOn()
{
    return profile::value("application/driveMode").toBool();
}

} // namespace product
} // namespace pelo

bool kentrycontrol::isEntryNeedHide(const QString &entry)
{
    // Entries match whole, so hiding "entry/share" leaves "entry/share/exportPdf" visible.
    return pelo::profile::value("application/hiddenEntries").toArray().contains(entry);
}
