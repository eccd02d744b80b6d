/*
 * Reads settings of the config center by project number and item key. The two cloudConfig
 * functions look at the edition switch on each call and then ask either the mirroring manager or
 * the edition's own switches. The fpccomb functions ask the client itself, and give the caller's
 * default when they find nothing usable. Nothing is cached here.
 */
#include "core/remote_config.h"

#include "core/config/cloud_switch_policy.h"
#include "core/config/config_items.h"
#include "core/config/fpccomb_cloud_manager.h"

#include <pelo/kcmc.h>

#include <cmath>
#include <limits>

namespace KCloudModuleUtil {
namespace {

bool usesConfigCenter()
{
    return pelo::kcmc::support("Quorrel");
}

KFpccombProxyKey proxyKey(int projectId)
{
    return {configMirrorPrefix, KFpccomb::defaultGroup, projectId};
}

// What the modules of the project hold for the key, in their order.
QVector<KFpccombItemPtr> itemsOfAllModules(int projectId, const QString &key)
{
    // Null modules and modules without the key are passed over, so callers may dereference every
    // entry.
    QVector<KFpccombItemPtr> items;
    for (const KFpccombModulePtr &module : readModules(KFpccomb::defaultGroup, projectId)) {
        if (module && module->items.value(key))
            items.append(module->items.value(key));
    }
    return items;
}

} // namespace

QVariant cloudConfigValue(int projectId, const QString &key, const QVariant &defaultValue)
{
    if (!usesConfigCenter())
        return pelo::kcmc::value(key, "value");
    return KFpcCombCloudManager::instance()->value(proxyKey(projectId), key, defaultValue);
}

bool cloudConfigBool(int projectId, const QString &key, bool defaultValue)
{
    if (!usesConfigCenter())
        return pelo::kcmc::support(key);
    return KFpcCombCloudManager::instance()->boolValue(proxyKey(projectId), key, defaultValue);
}

QVariant valueFromFpcCombOrOem(int projectId, const QString &key, const QVariant &defaultValue)
{
    CloudSwitchPolicy policy;
    policy.setEnabledEditions(0x0707070F);
    // Both masks have to be set before value() is asked, since the policy is made anew for each
    // call.
    policy.setConfigCenterEditions(0x00010003);
    return policy.value({projectId, key}, defaultValue);
}

bool fpccombBoolValue(int projectId, const QString &key, bool defaultValue)
{
    // The first module that has the item decides, even with false. On an empty list value(0) gives
    // a null pointer, and so the default.
    const KFpccombItemPtr item = itemsOfAllModules(projectId, key).value(0);
    return item ? item->boolValue : defaultValue;
}

QString fpccombStringValue(int projectId, const QString &key, const QString &defaultValue)
{
    // An empty text does not count as an answer: with "" in the first module and "b" in the
    // second, the result is "b".
    for (const KFpccombItemPtr &item : itemsOfAllModules(projectId, key)) {
        if (!item->textValue.isEmpty())
            return item->textValue;
    }
    return defaultValue;
}

int fpccombIntValue(int projectId, const QString &key, int defaultValue)
{
    const KFpccombItemPtr item = readModuleItems(KFpccomb::defaultGroup, projectId).value(key);
    if (!item || item->type != KFpccombItem::Number)
        return defaultValue;

    // The range is checked before the conversion, which is undefined for a number that does not
    // fit. With a tolerance of 0.001, 42.0004 gives 42 and 3.5 gives the default. NaN and infinity
    // fail the first comparison.
    const double number = item->numberValue;
    const bool integral = std::abs(number - std::trunc(number)) < item->tolerance;
    const bool fits = std::abs(number) <= std::numeric_limits<int>::max();
    return integral && fits ? int(std::lround(number)) : defaultValue;
}

bool fpccombGroupBoolValue(qint64 group, qint64 projectId, const QString &key, bool defaultValue)
{
    const KFpccombItemPtr item =
        key.isEmpty() ? nullptr : readModuleItems(group, projectId).value(key);
    return item ? item->boolValue : defaultValue;
}

QString fpccombI18nString(int projectId, const QString &key, const QString &defaultValue)
{
    const KFpccomb *client = KFpccomb::getInstance();
    if (!client)
        return defaultValue;

    const QJsonObject config =
        client->getMostApplicableGroupConfig(KFpccomb::defaultGroup, projectId);
    const QJsonValue translatable = config.value(KFpccomb::i18nFieldName(key));
    if (translatable.isString()) {
        const QString translated = client->translateContext(translatable.toString(), 0, {});
        if (!translated.isEmpty())
            return translated;
    }
    // Reached also when the translation is empty. The default stands in only for a value that is
    // missing or no string; an empty string is returned as it is.
    return config.value(key).toString(defaultValue);
}

} // namespace KCloudModuleUtil
