#include "pelo/kcc.h"

#include "pelo/profile.h"

#include "desktop/small_files.h"
#include "desktop/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pelo::kcc {
namespace {

// One JSON object: for each owner, an object of values by key.
QString storePath()
{
    return profile::path("store.json");
}

QString owner(const Options &options)
{
    return options.userId.isEmpty() ? "shared" : "user " + options.userId;
}

// A change that cannot be stored is mostly for want of room, which the log may lack as well; then
// the line goes to standard error.
void log(const QString &text)
{
    profile::log("kcc", text);
}

// Needs no lock, because a write replaces the file in one step. Read only as the user's own file,
// never through a link.
QJsonObject readStore()
{
    return QJsonDocument::fromJson(desktop::readSmallFile(storePath())).object();
}

// A store that cannot be read still holds what the user had, so it moves aside under a name of its
// own before a new one is started; so does a link in its place, which is not followed. False when
// it can neither be read nor moved.
bool readStoreForChange(QJsonObject &owners)
{
    if (!QFileInfo(storePath()).isSymLink() && !QFile::exists(storePath()))
        return true;
    const QJsonDocument document = QJsonDocument::fromJson(desktop::readSmallFile(storePath()));
    if (document.isObject()) {
        owners = document.object();
        return true;
    }

    QString aside = storePath() + ".unreadable";
    for (int number = 2; QFileInfo::exists(aside); ++number)
        aside = QString("%1.unreadable-%2").arg(storePath()).arg(number);
    // By the name itself, which also moves a link that leads nowhere.
    if (::rename(QFile::encodeName(storePath()).constData(), QFile::encodeName(aside).constData())
        != 0) {
        log(QString("%1 cannot be read, nor moved aside: %2")
                .arg(storePath(), QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    log(QString("%1 could not be read; it was kept as %2, and a new store begun")
            .arg(storePath(), aside));
    return true;
}

// The suite is installed with some projects of the remote configuration already mirrored, so that
// its very first run has their items.
QJsonValue installedValue(const QString &key)
{
    for (const QJsonValue mirror : profile::value("installedMirrors").toArray()) {
        const QString prefix = mirror["prefix"].toString();
        if (!key.startsWith(prefix))
            continue;
        const QJsonValue item = profile::value(
            "remoteConfiguration/" + mirror["project"].toString())[key.mid(prefix.size())];
        if (!item.isUndefined())
            return item;
    }
    return QJsonValue::Undefined;
}

// An undefined value removes the key.
bool store(const QString &key, const QJsonValue &value, const Options &options)
{
    QLockFile lock(profile::runtimePath("store.lock"));
    if (!lock.lock()) {
        log(QString("the setting %1 could not be stored: the store's lock cannot be taken")
                .arg(key));
        return false;
    }

    QJsonObject owners;
    if (!readStoreForChange(owners))
        return false;
    QJsonObject values = owners.value(owner(options)).toObject();
    if (values.value(key) == value)
        return true;
    values.insert(key, value);
    owners.insert(owner(options), values);

    if (const QString problem = desktop::replaceFile(storePath(), QJsonDocument(owners).toJson());
        !problem.isEmpty()) {
        log(QString("the setting %1 could not be stored: %2").arg(key, problem));
        return false;
    }
    return true;
}

} // namespace

QString commonPerfix()
{
    return "duviduzez/";
}

QString pluginPerfix()
{
    return commonPerfix() + "plugins/";
}

QByteArray storedContent()
{
    return desktop::readSmallFile(storePath());
}

QVariant value(const QString &key, const QVariant &defaultValue, const Options &options)
{
    QJsonValue stored = readStore().value(owner(options))[key];
    if (stored.isUndefined() && options.userId.isEmpty())
        stored = installedValue(key);
    return stored.isUndefined() || stored.isNull() ? defaultValue : stored.toVariant();
}

QVariant flushRead(const QString &key, const QVariant &defaultValue, const Options &options)
{
    return value(key, defaultValue, options);
}

bool flushWrite(const QString &key, const QVariant &value, const Options &options)
{
    return store(key, QJsonValue::fromVariant(value), options);
}

bool flushRemove(const QString &key, const Options &options)
{
    return store(key, QJsonValue::Undefined, options);
}

KCCBaseSettings::~KCCBaseSettings() = default;

void KCCBaseSettings::beginGroup(const QString &group)
{
    m_groups.append(group);
}

QVariant KCCBaseSettings::value(const QString &key, const QVariant &defaultValue) const
{
    return kcc::value(fullKey(key), defaultValue);
}

void KCCBaseSettings::setValue(const QString &key, const QVariant &value)
{
    flushWrite(fullKey(key), value);
}

void KCCBaseSettings::remove(const QString &key)
{
    flushRemove(fullKey(key));
}

QString KCCBaseSettings::fullKey(const QString &key) const
{
    return commonPerfix() + (m_groups + QStringList{key}).join('/');
}

} // namespace pelo::kcc
