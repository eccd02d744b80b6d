#include "core/stored_settings.h"

#include "core/log.h"

#include <desktop/file_lock.h>
#include <pelo/profile.h>

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include <filesystem>
#include <optional>

namespace KCloudModuleUtil {
namespace {

// Another name for the file as it is now, in its folder. A hard link takes no room, and keeps
// that content whole when the file is replaced. Empty when there is no file, or no link.
QString linkToFile(const QString &path, const char *purpose)
{
    static QAtomicInteger<int> count;
    const QString name =
        QString("%1.%2-%3-%4")
            .arg(path, purpose, QString::number(QCoreApplication::applicationPid()),
                 QString::number(count.fetchAndAddRelaxed(1)));
    // A name of this process that is already there was left by an earlier one of the same id.
    std::error_code error;
    std::filesystem::remove(QFile::encodeName(name).constData(), error);
    std::filesystem::create_hard_link(QFile::encodeName(path).constData(),
                                      QFile::encodeName(name).constData(), error);
    return error ? QString() : name;
}

// Every key of the file with the value that `settings` holds for it, in whichever groups it is.
QVariantMap valuesHeldBy(QSettings &settings)
{
    QStringList groups;
    for (QString group = settings.group(); !group.isEmpty(); group = settings.group()) {
        groups.prepend(group);
        settings.endGroup();
    }
    const bool fallbacks = settings.fallbacksEnabled();
    settings.setFallbacksEnabled(false);

    QVariantMap values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));

    settings.setFallbacksEnabled(fallbacks);
    // One endGroup() undoes one beginGroup(), of however many levels, so each is begun again.
    QString outer;
    for (const QString &group : qAsConst(groups)) {
        settings.beginGroup(outer.isEmpty() ? group : group.mid(outer.size() + 1));
        outer = group;
    }
    return values;
}

// What the file at `path` holds. It is read under another name, since Qt answers from memory for a
// file that it believes it has just written.
std::optional<QVariantMap> valuesReadBack(const QString &path, QSettings::Format format)
{
    if (!QFileInfo::exists(path))
        return QVariantMap();
    const QString name = linkToFile(path, "check");
    if (name.isEmpty())
        return std::nullopt;
    QVariantMap values;
    {
        const QSettings file(name, format);
        for (const QString &key : file.allKeys())
            values.insert(key, file.value(key));
    }
    QFile::remove(name);
    return values;
}

// The file holds only text, so a number or a flag comes back as text.
bool haveSameValues(const QVariantMap &found, const QVariantMap &expected)
{
    if (found.keys() != expected.keys())
        return false;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant &value = found[it.key()];
        if (value != *it && value.toString() != it->toString())
            return false;
    }
    return true;
}

// Puts the file that was kept back in place, or removes the new one when there was none.
bool putBack(const QString &path, const QString &kept, bool existed)
{
    std::error_code error;
    if (!existed)
        std::filesystem::remove(QFile::encodeName(path).constData(), error);
    else if (kept.isEmpty())
        return false;
    else
        std::filesystem::rename(QFile::encodeName(kept).constData(),
                                QFile::encodeName(path).constData(), error);
    return !error;
}

} // namespace

bool storeSettings(QSettings &settings)
{
    const QString path = settings.fileName();
    // Processes of the module take turns from before the file is kept to after it is checked, so
    // that none puts back a file that another has just written.
    desktop::FileLock turn(pelo::profile::runtimePath("settings.lock"));
    turn.lock(desktop::FileLock::Exclusive);

    const bool existed = QFileInfo::exists(path);
    const QString kept = existed ? linkToFile(path, "kept") : QString();
    const bool wasSound = settings.status() == QSettings::NoError;
    settings.sync();
    pelo::profile::keepPrivate(path);

    // Qt lets go of its lock when sync() returns, and it would wait for ever on a lock that this
    // process holds, so the check takes the lock afresh. Outside the module, what another process
    // writes between the two is seen as a file that does not hold these values.
    QLockFile lock(path + ".lock");
    lock.lock();
    QString problem;
    if (wasSound && settings.status() != QSettings::NoError) {
        problem = "it could not be written";
    } else if (const auto found = valuesReadBack(path, settings.format()); !found) {
        problem = "it could not be read back";
    } else if (!haveSameValues(*found, valuesHeldBy(settings))) {
        problem = "it did not read back whole";
    }

    if (problem.isEmpty()) {
        if (!kept.isEmpty())
            QFile::remove(kept);
        return true;
    }
    if (!putBack(path, kept, existed)) {
        problem += kept.isEmpty() ? QString(", and the old one had not been kept")
                                  : ", and the old one could not be put back: it is " + kept;
    } else if (!kept.isEmpty()) {
        // Where Qt left the old file in place, both names are of that one file, and a rename from
        // one to the other leaves both.
        QFile::remove(kept);
    }
    LOG_PLAIN("the settings file %1 could not be stored: %2", path, problem);
    return false;
}

} // namespace KCloudModuleUtil
