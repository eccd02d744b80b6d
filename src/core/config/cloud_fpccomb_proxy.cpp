#include "core/config/cloud_fpccomb_proxy.h"

#include "core/config/config_items.h"

#include <QCoreApplication>

namespace {

const char *updateSlot()
{
    return SLOT(onWatchFpcDataUpdateEvent(qint64, qint64));
}

} // namespace

KCloudFpccombProxy::KCloudFpccombProxy(QObject *parent, bool watchUpdates)
    : QObject(parent)
    , m_watchUpdates(watchUpdates)
{
    if (const QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &KCloudFpccombProxy::onAppQuit);
}

bool KCloudFpccombProxy::init(qint64 group, qint64 projectId, const QString &prefix)
{
    if (group < 1 || projectId < 1 || prefix.isEmpty())
        return false;
    m_group = group;
    m_projectId = projectId;
    m_prefix = prefix;

    KFpccomb *client = KFpccomb::getInstance();
    if (client && client->hasInitFinished(group)) {
        refresh();
    } else if (client) {
        client->subscribeProjectInit(group, this, [this](int readyGroup, bool ok) {
            onWatchFpcDataInitEvent(readyGroup, ok);
        });
    }
    return true;
}

void KCloudFpccombProxy::onAppQuit()
{
    if (KFpccomb *client = KFpccomb::getInstance())
        client->removeWatch(m_group, m_projectId, this, updateSlot());
}

void KCloudFpccombProxy::onWatchFpcDataInitEvent(qint64 group, bool)
{
    if (group != m_group)
        return;
    if (const KFpccomb *client = KFpccomb::getInstance())
        client->disconnect(this);
    refresh();
}

void KCloudFpccombProxy::onWatchFpcDataUpdateEvent(qint64, qint64 projectId)
{
    mirror(projectId);
}

void KCloudFpccombProxy::refresh()
{
    const QVariantMap values = mirror(m_projectId);
    if (KFpccomb *client = KFpccomb::getInstance(); client && m_watchUpdates)
        client->addWatch(m_group, m_projectId, this, updateSlot());
    onRefreshed(values);
}

QVariantMap KCloudFpccombProxy::mirror(qint64 projectId) const
{
    QVariantMap values;
    const QMap<QString, KFpccombItemPtr> items = readModuleItems(m_group, projectId);
    for (auto it = items.begin(); it != items.end(); ++it) {
        const QVariant value = configItemToVariant(*it);
        if (!it.key().isEmpty() && !value.isNull())
            values.insert(it.key(), value);
    }
    mirrorToSettingsStore(m_group, m_prefix, values);
    return values;
}
