#include "usagereport/flow_store.h"

#include "core/stored_settings.h"
#include "usagereport/time_list.h"

#include <pelo/profile.h>

#include <QAtomicInteger>
#include <QDate>

namespace {

// Callers name a flow freely, while to QSettings both slashes are separators.
QString settingsGroup(QString group)
{
    return group.replace('%', "%25").replace('/', "%2F").replace('\\', "%5C");
}

} // namespace

FlowStore::HeldLock::HeldLock()
    : FileLock(pelo::profile::runtimePath("localtocloud.lock"))
{
    lock(Exclusive);
}

FlowStore::FlowStore()
{
    m_settings.sync();
    m_settings.beginGroup("knuvcloudmodule/cooperateinfo/localtocloud");
}

FlowStore::FlowStore(const QString &group)
    : FlowStore()
{
    m_settings.beginGroup(settingsGroup(group));
}

FlowStore::~FlowStore()
{
    if (m_changed)
        KCloudModuleUtil::storeSettings(m_settings);
}

void FlowStore::purgeDaily()
{
    // Opening the flows costs a read of the whole file, so a process looks at the date of the last
    // purge once a day: where it was today's, it stays so until the day changes.
    static QAtomicInteger<qint64> daySeen;
    const QDate today = QDate::currentDate();
    if (daySeen.loadRelaxed() == today.toJulianDay())
        return;
    FlowStore all;
    if (all.m_settings.value("cleardate").toDate() != today) {
        all.clear();
        all.set("cleardate", today);
    }
    daySeen.storeRelaxed(today.toJulianDay());
}

QString FlowStore::text(const QString &key) const
{
    return m_settings.value(key).toString();
}

quint64 FlowStore::number(const QString &key) const
{
    return m_settings.value(key).toULongLong();
}

void FlowStore::set(const QString &key, const QVariant &value)
{
    m_settings.setValue(key, value);
    m_changed = true;
}

void FlowStore::appendToList(const QString &key, const QString &name, quint64 milliseconds)
{
    set(key, text(key) + ShareDataCollectEvents::timeListEntry(name, milliseconds));
}

void FlowStore::clear()
{
    for (const QString &key : m_settings.allKeys())
        m_settings.remove(key);
    m_changed = true;
}

void FlowStore::moveTo(const QString &otherGroup)
{
    QVariantMap values;
    for (const QString &key : m_settings.allKeys())
        values.insert(key, m_settings.value(key));
    clear();

    m_settings.endGroup();
    m_settings.beginGroup(settingsGroup(otherGroup));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        set(it.key(), *it);
}
