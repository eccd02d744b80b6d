/*
 * Reads switches from the profile's "editionSwitches", where an entry is a plain boolean or an
 * object of items.
 */
#include "pelo/kcmc.h"

#include "pelo/profile.h"

#include <QVariant>

namespace pelo::kcmc {
namespace {

QJsonValue editionSwitch(const QString &name)
{
    return profile::value("editionSwitches")[name];
}

} // namespace

bool support(const QString &name)
{
    const QJsonValue entry = editionSwitch(name);
    // An object is on unless its "enable" is false, so {"size": 3} counts as on.
    return entry.isObject() ? entry["enable"].toBool(true) : entry.toBool();
}

bool boolValue(const QString &name, const QString &item)
{
    return editionSwitch(name)[item].toBool();
}

QString value(const QString &name, const QString &item)
{
    return editionSwitch(name)[item].toVariant().toString();
}

} // namespace pelo::kcmc
