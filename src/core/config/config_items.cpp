#include "core/config/config_items.h"

#include <pelo/kcc.h>

#include <QJsonArray>

namespace {

QJsonValue toJson(const KFpccombItemPtr &item)
{
    switch (item ? item->type : KFpccombItem::None) {
    case KFpccombItem::Bool:
        return item->boolValue;
    case KFpccombItem::Number:
        return item->numberValue;
    case KFpccombItem::Text:
        return item->textValue;
    case KFpccombItem::Object: {
        QJsonObject object;
        for (auto it = item->members.begin(); it != item->members.end(); ++it)
            object.insert(it.key(), toJson(*it));
        return object;
    }
    case KFpccombItem::Array: {
        QJsonArray array;
        for (const KFpccombItemPtr &element : item->elements)
            array.append(toJson(element));
        return array;
    }
    default:
        return {};
    }
}

int projectTypeOfGroup(qint64 group)
{
    static const QMap<qint64, int> types{{119, 1}, {128, 2}};
    return types.value(group, 0);
}

} // namespace

QVector<KFpccombModulePtr> readModules(qint64 group, qint64 projectId)
{
    const KFpccomb *client = KFpccomb::getInstance();
    const KFpccombDataPtr data = client ? client->getData(group, projectId) : nullptr;
    return data ? data->modules : QVector<KFpccombModulePtr>();
}

QMap<QString, KFpccombItemPtr> readModuleItems(qint64 group, qint64 projectId)
{
    const KFpccombModulePtr first = readModules(group, projectId).value(0);
    return first ? first->items : QMap<QString, KFpccombItemPtr>();
}

QVariant configItemToVariant(const KFpccombItemPtr &item)
{
    const QJsonValue value = toJson(item);
    if (value.isDouble())
        return value.toDouble();
    return value.isNull() ? QVariant() : value.toVariant();
}

void mirrorToSettingsStore(qint64 group, const QString &prefix, const QVariantMap &values)
{
    if (prefix.isEmpty())
        return;
    KFpccomb *client = KFpccomb::getInstance();
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key().isEmpty())
            continue;
        if (client && it.key().contains("i18n_") && !it->toString().isEmpty())
            client->setI18nCacheToConfigCenter(it->toString(), projectTypeOfGroup(group));
        pelo::kcc::flushWrite(prefix + it.key(), *it);
    }
}
