#pragma once

#include <QStringList>
#include <QVariant>

// The settings store: flags, numbers, texts, lists and maps that keep their type across restarts.
// Every thread and process of the profile sees a write as soon as it returns.
namespace pelo::kcc {

// With a user id, the access goes to that user's own records.
struct Options
{
    QString userId;
};

QString commonPerfix();
QString pluginPerfix();

QVariant value(const QString &key, const QVariant &defaultValue = {}, const Options &options = {});
QVariant flushRead(const QString &key, const QVariant &defaultValue = {},
                   const Options &options = {});
bool flushWrite(const QString &key, const QVariant &value, const Options &options = {});
bool flushRemove(const QString &key, const Options &options = {});
// The store's file as it stands, for every owner.
QByteArray storedContent();

// A view of the store below nested groups.
class KCCBaseSettings
{
public:
    virtual ~KCCBaseSettings();

    void beginGroup(const QString &group);

    virtual QVariant value(const QString &key, const QVariant &defaultValue = {}) const;
    virtual void setValue(const QString &key, const QVariant &value);
    virtual void remove(const QString &key);

private:
    QString fullKey(const QString &key) const;

    QStringList m_groups;
};

} // namespace pelo::kcc
