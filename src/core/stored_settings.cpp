#include "core/stored_settings.h"

#include "core/log.h"

#include <desktop/file_lock.h>
#include <desktop/folder_entries.h>
#include <desktop/processes.h>
#include <desktop/small_files.h>
#include <pelo/profile.h>

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace KCloudModuleUtil {
namespace {

// What a store names the file for a while: the old file until the new one is known to be whole,
// and the new one while it is read back.
constexpr char keptPurpose[] = "kept";
constexpr char checkPurpose[] = "check";

// Another name for the file as it is now, in its folder. A hard link takes no room, and keeps
// that content whole when the file is replaced. Empty when there is no file, or no link; `exists`
// then tells which.
QString linkToFile(const QString &path, const char *purpose, bool *exists = nullptr)
{
    static QAtomicInteger<int> count;
    const QString name =
        QString("%1.%2-%3-%4")
            .arg(path, purpose, QString::number(QCoreApplication::applicationPid()),
                 QString::number(count.fetchAndAddRelaxed(1)));
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(name);
    std::error_code error;
    std::filesystem::create_hard_link(from.constData(), to.constData(), error);
    // A name of this process that is already there was left by an earlier one of the same id.
    if (error == std::errc::file_exists) {
        std::filesystem::remove(to.constData(), error);
        std::filesystem::create_hard_link(from.constData(), to.constData(), error);
    }
    if (exists)
        *exists = error != std::errc::no_such_file_or_directory;
    return error ? QString() : name;
}

// A process that ends inside a store leaves its names of the file behind. They are looked for
// while this process has the turn, so no other process of the profile is inside a store; a name of
// a process that still runs is left to it all the same.
//
// Qt writes the new file under a name of its own, the file's and six letters or digits, and then
// puts it in the file's place. It holds its lock of the file meanwhile, which outlives no process,
// so such a name that is there while this process holds that lock is one that a process left.
void removeNamesLeftBehind(const QString &path)
{
    static const QRegularExpression qtName(
        QRegularExpression::anchoredPattern(R"(\.[A-Za-z0-9]{6})"));
    const auto removeLeft = [](const QString &leftPath) {
        if (QFile::remove(leftPath))
            LOG_PLAIN("removed %1, which a store that did not end left behind", leftPath);
    };

    static const QRegularExpression leftName(QRegularExpression::anchoredPattern(
        QString(R"(\.(?:%1|%2)-(\d+)-\d+)").arg(keptPurpose, checkPurpose)));
    const QFileInfo file(path);
    const QString fileName = file.fileName();
    for (const QString &name : desktop::entriesStartingWith(file.path(), fileName + '.')) {
        const QRegularExpressionMatch match = leftName.match(name.mid(fileName.size()));
        if (!match.hasMatch() || desktop::isRunning(match.captured(1).toLongLong()))
            continue;
        removeLeft(file.dir().filePath(name));
    }

    const auto qtNames = [&] {
        QStringList names = desktop::entriesStartingWith(file.path(), fileName + '.');
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [&](const QString &name) {
                                       return !qtName.match(name.mid(fileName.size())).hasMatch();
                                   }),
                    names.end());
        return names;
    };
    // Looking costs less than the lock.
    if (qtNames().isEmpty())
        return;
    QLockFile qtLock(path + ".lock");
    if (!qtLock.lock())
        return;
    for (const QString &name : qtNames())
        removeLeft(file.dir().filePath(name));
}

// Whether `noted` names a file in the folder of the file at `path`, written as that path is. Any of
// the user's processes may write the note, and a store tidies only beside its own file: a note
// that leads into another folder, by a name of its own, a "..", a link or the working folder, is
// not followed there.
bool isBeside(const QString &noted, const QString &path)
{
    const QFileInfo file(noted);
    return file.isAbsolute() && QDir::cleanPath(noted) == noted
        && file.path() == QFileInfo(path).path();
}

// Whether this process has not yet stored the file at `path`.
bool isFirstStoreOf(const QString &path)
{
    static QMutex mutex;
    static QSet<QString> stored;
    const QMutexLocker locker(&mutex);
    if (stored.contains(path))
        return false;
    stored.insert(path);
    return true;
}

// The file of the turn's lock. Finding it costs more than taking the lock, and it changes only with
// the profile, or when its folder has gone.
QString turnLockPath(bool afresh)
{
    static QMutex mutex;
    static QString profile;
    static QString path;
    const QString current = pelo::profile::directory();
    const QMutexLocker locker(&mutex);
    if (afresh || current != profile || path.isEmpty()) {
        profile = current;
        path = pelo::profile::runtimePath("settings.lock");
    }
    return path;
}

// Whether others than the user may use the file, or enter a folder of it below the profile. One
// look at each.
bool isOpenToOthers(const QString &path)
{
    constexpr QFile::Permission othersPermissions[] = {QFile::ReadGroup,  QFile::WriteGroup,
                                                       QFile::ExeGroup,   QFile::ReadOther,
                                                       QFile::WriteOther, QFile::ExeOther};
    const QString profile = QDir::cleanPath(pelo::profile::directory()) + '/';
    for (QString entry = QFileInfo(path).absoluteFilePath(); entry.startsWith(profile);
         entry.truncate(entry.lastIndexOf('/'))) {
        const QFileInfo status(entry);
        for (const QFile::Permission permission : othersPermissions) {
            if (status.permission(permission))
                return true;
        }
    }
    return false;
}

// Lets `settings` see the whole of its own file while the object lives: no group, and no other
// file to fall back on.
class WholeFile
{
public:
    explicit WholeFile(QSettings &settings)
        : m_settings(settings)
        , m_fallbacks(settings.fallbacksEnabled())
    {
        for (QString group = settings.group(); !group.isEmpty(); group = settings.group()) {
            m_groups.prepend(group);
            settings.endGroup();
        }
        settings.setFallbacksEnabled(false);
    }

    ~WholeFile()
    {
        m_settings.setFallbacksEnabled(m_fallbacks);
        // One endGroup() undoes one beginGroup(), of however many levels, so each is begun again.
        QString outer;
        for (const QString &group : qAsConst(m_groups)) {
            m_settings.beginGroup(outer.isEmpty() ? group : group.mid(outer.size() + 1));
            outer = group;
        }
    }

private:
    Q_DISABLE_COPY_MOVE(WholeFile)

    QSettings &m_settings;
    const bool m_fallbacks;
    QStringList m_groups;
};

// Every key of the file with the value that `settings` holds for it, in whichever groups it is.
QVariantMap valuesHeldBy(QSettings &settings)
{
    const WholeFile whole(settings);
    QVariantMap values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

// Qt writes a settings file as one section after another: a line with the section's name, a line
// for each of its keys, and an empty line before the next section. No name, key or value is written
// with a line feed of its own. A disk may take only the start of what Qt writes, without Qt
// noticing, and a file cut short has fewer line feeds than the keys call for.
bool hasALineForEachKey(QSettings &settings, const QByteArray &content)
{
    if (settings.format() != QSettings::NativeFormat && settings.format() != QSettings::IniFormat)
        return false;
    const WholeFile whole(settings);
    const QStringList keys = settings.allKeys();
    // A key outside any group is in the section "General". Qt lists the keys in order, so those of
    // a section follow one another; were they not, the count would come out too high, and the file
    // would only be read back the long way round.
    bool hasGeneral = false;
    int sections = 0;
    QStringView section;
    for (const QString &key : keys) {
        const int slash = key.indexOf('/');
        if (slash < 0) {
            hasGeneral = true;
        } else if (sections == 0 || QStringView(key).left(slash) != section) {
            section = QStringView(key).left(slash);
            ++sections;
        }
    }
    sections += hasGeneral ? 1 : 0;
    const int lines = keys.isEmpty() ? 0 : keys.size() + 2 * sections - 1;
    return content.count('\n') == lines;
}

// What the file at `path` holds. It is read under another name, since Qt answers from memory for a
// file that it believes it has just written.
std::optional<QVariantMap> valuesReadBack(const QString &path, QSettings::Format format)
{
    if (!QFileInfo::exists(path))
        return QVariantMap();
    const QString name = linkToFile(path, checkPurpose);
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

// Why the file does not hold the values of `settings`, after a read of every one of them; empty
// when it does. This is the long way round, for a file that Qt did not write as it usually does.
QString readBackProblem(QSettings &settings, const QString &path)
{
    // Qt lets go of its lock when sync() returns, and it would wait for ever on a lock that this
    // process holds, so the check takes the lock afresh. Outside the module, what another process
    // writes between the two is seen as a file that does not hold these values.
    QLockFile lock(path + ".lock");
    lock.lock();
    const auto found = valuesReadBack(path, settings.format());
    if (!found)
        return "it could not be read back";
    if (!haveSameValues(*found, valuesHeldBy(settings)))
        return "it did not read back whole";
    return {};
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
    std::optional<desktop::FileLock> turn;
    turn.emplace(turnLockPath(false));
    if (!turn->lock(desktop::FileLock::Exclusive))
        turn.emplace(turnLockPath(true)).lock(desktop::FileLock::Exclusive);
    // The turn's note names the file while a store is under way, so one that is there when the
    // turn begins was left by a process that ended inside a store. Looking costs more than the
    // note, and is done besides at the first store of a process, for what older ones left.
    if (const QByteArray unfinished = turn->note(); !unfinished.isEmpty()) {
        const QString noted = QFile::decodeName(unfinished);
        if (isBeside(noted, path))
            removeNamesLeftBehind(noted);
        else
            LOG_PLAIN("the note of an unfinished store names %1, which is not beside %2: nothing "
                      "is tidied there",
                      noted, path);
    }
    if (isFirstStoreOf(path))
        removeNamesLeftBehind(path);
    turn->setNote(QFile::encodeName(path));
    const auto noteTakenBack = qScopeGuard([&turn] { turn->setNote({}); });

    bool existed = false;
    const QString kept = linkToFile(path, keptPurpose, &existed);
    const bool wasSound = settings.status() == QSettings::NoError;
    settings.sync();
    // Qt gives a file that replaces another the permissions of the other, so a store that finds
    // them private leaves them alone: changing them costs more than looking.
    if (!existed || isOpenToOthers(path))
        pelo::profile::keepPrivate(path);

    QString problem;
    if (wasSound && settings.status() != QSettings::NoError)
        problem = "it could not be written";
    else if (!hasALineForEachKey(settings, desktop::readSmallFile(path)))
        problem = readBackProblem(settings, path);

    if (problem.isEmpty()) {
        std::error_code error;
        if (!kept.isEmpty())
            std::filesystem::remove(QFile::encodeName(kept).constData(), error);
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
