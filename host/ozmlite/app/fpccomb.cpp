#include "ozmlite/app/fpccomb.h"

#include "ozmlite/app/core_application.h"
#include "ozmlite/app/host_service.h"

#include <pelo/configuration_watcher.h>
#include <pelo/i18n.h>
#include <pelo/kcc.h>
#include <pelo/profile.h>

#include <QJsonArray>

namespace {

constexpr char moduleIdKey[] = "$id";

QJsonValue project(qint64 group, qint64 projectId)
{
    const QJsonValue center = pelo::profile::value("remoteConfiguration");
    if (!center["ready"].toBool())
        return QJsonValue::Undefined;
    return center[QString::number(group)][QString::number(projectId)];
}

KFpccombItemPtr toItem(const QJsonValue &value);

QMap<QString, KFpccombItemPtr> toItems(const QJsonObject &object)
{
    QMap<QString, KFpccombItemPtr> items;
    for (auto it = object.begin(); it != object.end(); ++it)
        items.insert(it.key(), toItem(*it));
    return items;
}

KFpccombItemPtr toItem(const QJsonValue &value)
{
    static const QMap<QJsonValue::Type, KFpccombItem::Type> types{
        {QJsonValue::Bool, KFpccombItem::Bool},   {QJsonValue::Double, KFpccombItem::Number},
        {QJsonValue::String, KFpccombItem::Text}, {QJsonValue::Object, KFpccombItem::Object},
        {QJsonValue::Array, KFpccombItem::Array},
    };
    if (!types.contains(value.type()))
        return nullptr;

    auto item = std::make_shared<KFpccombItem>();
    item->type = types.value(value.type());
    item->boolValue = value.toBool();
    item->numberValue = value.toDouble();
    item->textValue = value.toString();
    item->members = toItems(value.toObject());
    for (const QJsonValue element : value.toArray())
        item->elements.append(toItem(element));
    return item;
}

KFpccombModulePtr toModule(const QJsonValue &value, int defaultId)
{
    if (!value.isObject())
        return nullptr;
    auto module = std::make_shared<KFpccombModule>();
    module->config = value.toObject();
    module->id = module->config.take(moduleIdKey).toInt(defaultId);
    module->items = toItems(module->config);
    return module;
}

QString translationCacheKey(int projectType)
{
    return pelo::kcc::commonPerfix() + "configCenter/i18n/" + QString::number(projectType) + '/';
}

} // namespace

KFpccomb *KFpccomb::getInstance()
{
    return ozmlite::hostService<KFpccomb>("fpccomb");
}

KFpccomb::KFpccomb()
{
    if (const auto *watcher = KCoreApplication::configurationWatcher())
        connect(watcher, &pelo::ConfigurationWatcher::changed, this, &KFpccomb::checkConfiguration);
}

KFpccombDataPtr KFpccomb::getData(qint64 group, qint64 projectId) const
{
    const QJsonValue value = project(group, projectId);
    if (!value.isObject() && !value.isArray())
        return nullptr;

    auto data = std::make_shared<KFpccombData>();
    for (const QJsonValue module : value.isArray() ? value.toArray() : QJsonArray{value})
        data->modules.append(toModule(module, data->modules.size() + 1));
    return data;
}

KFpccombDataPtr KFpccomb::getData(qint64 projectId) const
{
    return getData(defaultGroup, projectId);
}

QJsonObject KFpccomb::getMostApplicableGroupConfig(qint64 group, qint64 projectId) const
{
    const KFpccombDataPtr data = getData(group, projectId);
    const KFpccombModulePtr first = data ? data->modules.value(0) : nullptr;
    return first ? first->config : QJsonObject();
}

bool KFpccomb::hasInitFinished(qint64) const
{
    return pelo::profile::value("remoteConfiguration/ready").toBool();
}

void KFpccomb::subscribeProjectInit(qint64 group, QObject *context,
                                    std::function<void(int, bool)> callback)
{
    const auto callOnceReady = [this, group, callback, called = std::make_shared<bool>(false)] {
        if (!*called && hasInitFinished(group)) {
            *called = true;
            callback(int(group), true);
        }
    };
    connect(this, &KFpccomb::configurationChanged, context, callOnceReady);
    // The group may have become ready since the caller last asked.
    if (hasInitFinished(group))
        QMetaObject::invokeMethod(context, callOnceReady, Qt::QueuedConnection);
}

void KFpccomb::addWatch(qint64 group, qint64 projectId, QObject *receiver, const char *slot)
{
    removeWatch(group, projectId, receiver, slot);
    const QMutexLocker locker(&m_mutex);
    m_watches.append({group, projectId, receiver, slot, project(group, projectId)});
}

void KFpccomb::removeWatch(qint64 group, qint64 projectId, QObject *receiver, const char *slot)
{
    const auto matches = [&](const Watch &watch) {
        return watch.group == group && watch.projectId == projectId && watch.receiver == receiver
            && watch.slot == slot;
    };
    const QMutexLocker locker(&m_mutex);
    m_watches.erase(std::remove_if(m_watches.begin(), m_watches.end(), matches), m_watches.end());
}

void KFpccomb::checkConfiguration()
{
    emit configurationChanged();

    const QMutexLocker locker(&m_mutex);
    for (Watch &watch : m_watches) {
        const QJsonValue current = project(watch.group, watch.projectId);
        if (!watch.receiver || current == watch.seen)
            continue;
        watch.seen = current;
        // SLOT() puts a code digit in front of the signature.
        const QByteArray method = watch.slot.left(watch.slot.indexOf('(')).mid(1);
        QMetaObject::invokeMethod(watch.receiver, method, Qt::QueuedConnection,
                                  Q_ARG(qint64, watch.group), Q_ARG(qint64, watch.projectId));
    }
}

QString KFpccomb::i18nFieldName(const QString &key)
{
    return "i18n_" + key;
}

QString KFpccomb::translateContext(const QString &text, int projectType, const QString &) const
{
    const QString language = pelo::i18n::uiLanguage();
    const QJsonValue delivered = pelo::profile::value("remoteConfiguration/translations")[text];
    if (delivered.isObject())
        return delivered[language].toString();
    return pelo::kcc::value(translationCacheKey(projectType) + text).toMap()[language].toString();
}

void KFpccomb::setI18nCacheToConfigCenter(const QString &text, int projectType)
{
    const QJsonValue delivered = pelo::profile::value("remoteConfiguration/translations")[text];
    pelo::kcc::flushWrite(translationCacheKey(projectType) + text,
                          delivered.toObject().toVariantMap());
}
