#include "pelo/profile.h"

#include "pelo/log_writer.h"

#include "desktop/ownership.h"
#include "desktop/private_directory.h"
#include "desktop/small_files.h"
#include "desktop/whole_file.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QJsonDocument>
#include <QLockFile>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelo::profile {
namespace {

constexpr char profileVariable[] = "NUV_PROFILE";
constexpr char configurationFile[] = "host.json";
constexpr char defaultsFile[] = ":/pelo/default_host.json";
constexpr char settingsFolder[] = "settings";
constexpr char storeFile[] = "store.json";
constexpr char journalSuffix[] = ".jsonl";
// Written once everything that the profile held has been made the user's alone.
constexpr char madePrivateMark[] = ".private";
// A journal and the part of it moved aside. The log grows by some 2.3 MB for each thousand
// operations of a busy user, so this keeps the last few thousand.
constexpr qint64 journalBound = 16 * 1024 * 1024;

QByteArray readFile(const QString &filePath)
{
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeConfiguration(const QByteArray &content)
{
    return desktop::replaceFile(path(configurationFile), content).isEmpty();
}

QJsonObject overlaid(QJsonObject base, const QJsonObject &overlay)
{
    for (auto it = overlay.begin(); it != overlay.end(); ++it) {
        const QJsonValue below = base.value(it.key());
        if (below.isObject() && it->isObject())
            base.insert(it.key(), overlaid(below.toObject(), it->toObject()));
        else
            base.insert(it.key(), *it);
    }
    return base;
}

QJsonObject withValue(QJsonObject object, const QStringList &keys, const QJsonValue &value)
{
    const QString &key = keys.first();
    if (keys.size() == 1)
        object.insert(key, value);
    else
        object.insert(key, withValue(object.value(key).toObject(), keys.mid(1), value));
    return object;
}

QJsonObject configuration()
{
    static const QJsonObject defaults = QJsonDocument::fromJson(readFile(defaultsFile)).object();
    static QMutex mutex;
    static QByteArray parsedContent;
    static QJsonObject parsed = defaults;

    // Many calls ask for a value, and the file seldom changes. Never freed: a value may still be
    // asked for while the program's statics go.
    static auto *const file = new desktop::WatchedFile;

    // Spelling out the path costs more than the rest, and it changes only with $NUV_PROFILE.
    static QByteArray pathProfile;
    static QString filePath;

    const QByteArray profile = qgetenv(profileVariable);
    const QMutexLocker locker(&mutex);
    if (profile.isEmpty() || profile != pathProfile) {
        filePath = path(configurationFile);
        pathProfile = profile;
    }
    const QByteArray content = file->read(filePath);
    // The content is shared with the last read while the file stays as it was.
    const bool isShared =
        content.constData() == parsedContent.constData() && content.size() == parsedContent.size();
    if (!isShared && content != parsedContent) {
        parsedContent = content;
        parsed = overlaid(defaults, QJsonDocument::fromJson(content).object());
    }
    return parsed;
}

QString journalPath(const QString &journal)
{
    return path(journal + journalSuffix);
}

void logMadePrivate(const QString &filePath)
{
    log("pelo",
        QString("%1 was open to other users; now only its owner may read it").arg(filePath));
}

// Whatever the umask, only the user may read what the profile holds, such as the session id in
// host.json or the cookies in pages.jsonl. The profile folder itself stays as the user made it.
void makeFilePrivate(const QString &filePath)
{
    const int descriptor = ::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    if (desktop::makePrivate(descriptor))
        logMadePrivate(filePath);
    ::close(descriptor);
}

// Nothing that the profile holds may be another account's: host.json names programs to run, and
// what another account put there when the profile was made it can still change. The files that
// the host layer reads and writes in place may not be links either, which would have it write
// elsewhere; a folder such as cloud/ may be kept on another disk.
QString foreignFileProblem(const QString &folder)
{
    const QDir profile(folder);
    const QStringList readInPlace{configurationFile, storeFile, QString("*") + journalSuffix,
                                  QString("*") + journalSuffix + ".1"};
    for (const QString &name :
         profile.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const desktop::Links links =
            QDir::match(readInPlace, name) ? desktop::Links::Refused : desktop::Links::Allowed;
        if (const QString problem = desktop::foreignEntryProblem(profile.filePath(name), links);
            !problem.isEmpty()) {
            return "the profile file " + problem;
        }
    }
    return {};
}

// Earlier releases left what they wrote as the umask had it. The first run of this one makes all
// of it the user's alone: every file and folder below the profile (the profile folder itself stays
// as the user made it), but not what a link leads to, nor what belongs to someone else.
int madePrivateCount;

int makeEntryPrivate(const char *name, const struct stat *status, int kind, struct FTW *where)
{
    const bool isOwn = (kind == FTW_F || kind == FTW_D || kind == FTW_DNR)
        && status->st_uid == ::geteuid() && (S_ISREG(status->st_mode) || S_ISDIR(status->st_mode));
    if (where->level > 0 && isOwn && (status->st_mode & (S_IRWXG | S_IRWXO))
        && ::chmod(name, status->st_mode & (S_ISVTX | S_IRWXU)) == 0) {
        ++madePrivateCount;
    }
    return 0;
}

void makeEverythingPrivateOnce(const QString &folder)
{
    const QString mark = QDir(folder).filePath(madePrivateMark);
    if (QFileInfo::exists(mark))
        return;
    static QMutex mutex;
    const QMutexLocker locker(&mutex);
    madePrivateCount = 0;
    constexpr int mostOpenFolders = 16;
    ::nftw(QFile::encodeName(folder).constData(), makeEntryPrivate, mostOpenFolders, FTW_PHYS);
    if (madePrivateCount > 0) {
        log("pelo",
            QString("%1 files and folders of the profile %2 were open to other users; now only "
                    "their owner may read them")
                .arg(madePrivateCount)
                .arg(folder));
    }
    desktop::replaceFile(mark, {});
}

// What the profile holds decides which programs run, so nobody else may have a say in it.
QString ownershipProblem(const QString &folder)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return QString("the profile %1 is not a folder").arg(folder);
    if (status.st_uid != ::geteuid())
        return QString("the profile %1 belongs to another user").arg(folder);
    if (desktop::othersMayWrite(status))
        return QString("other users may change the profile %1; take their write permission away")
            .arg(folder);
    return {};
}

// Every run writes to its profile. Refused here, a profile that cannot be written is told at once,
// rather than as a request that fails much later somewhere else.
QString writingProblem(const QString &folder)
{
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        return {};
    return QString("cannot write to the profile %1: %2")
        .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

QString activate(const QString &requestedDirectory)
{
    const QString folder = requestedDirectory.isEmpty() ? directory() : requestedDirectory;
    // Made with its final mode, and those above it too, so that no other account ever has a
    // moment in which to put a file of its own into it.
    if (!QDir(folder).exists() && !desktop::makePrivateFolders(folder))
        return QString("cannot create the profile %1").arg(folder);
    if (const QString problem = ownershipProblem(folder); !problem.isEmpty())
        return problem;
    if (const QString problem = writingProblem(folder); !problem.isEmpty())
        return problem;
    if (const QString problem = foreignFileProblem(folder); !problem.isEmpty())
        return problem;
    qputenv(profileVariable, QFile::encodeName(QDir(folder).canonicalPath()));
    // Made by hand, or before files were made private: they hold the session id, the cookies of
    // recorded page requests, and the user's settings. The rest follows, before any line of the
    // log is written, so that a journal that others could read is not told of twice.
    for (const char *name : {configurationFile, "pages.jsonl", settingsFolder})
        makeFilePrivate(path(name));
    makeEverythingPrivateOnce(directory());

    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path(settingsFolder));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path(settingsFolder));
    if (!makeFolder(path(settingsFolder)))
        return QString("cannot create %1").arg(path(settingsFolder));

    const desktop::RuntimeDirectory runtime = desktop::privateRuntimeDirectory();
    if (runtime.path.isEmpty())
        return "there is no private directory for sockets; set XDG_RUNTIME_DIR";
    if (!runtime.note.isEmpty())
        log("pelo", runtime.note);

    const QString file = path(configurationFile);
    if (!QFile::exists(file) && !writeConfiguration(readFile(defaultsFile)))
        return QString("cannot write %1").arg(file);
    if (!QJsonDocument::fromJson(desktop::readSmallFile(file)).isObject())
        return QString("%1 does not hold a JSON object").arg(file);
    return {};
}

QString directory()
{
    const QString active = qEnvironmentVariable(profileVariable);
    if (!active.isEmpty())
        return active;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/nuvhost";
}

QString path(const QString &relativePath)
{
    return directory() + '/' + relativePath;
}

QString key()
{
    const QString identity = desktop::privateRuntimeDirectory().path + '\n' + directory();
    return QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex().left(10);
}

bool holds(const QString &filePath)
{
    return QDir::cleanPath(QDir(filePath).absolutePath())
        .startsWith(QDir(directory()).absolutePath() + '/');
}

bool makeFolder(const QString &folder)
{
    return holds(folder) ? desktop::makePrivateFolders(folder)
                         : desktop::makeFoldersOthersCannotWrite(folder);
}

void keepPrivate(const QString &filePath)
{
    if (!holds(filePath))
        return;
    QFile::setPermissions(filePath, QFile::ReadOwner | QFile::WriteOwner);
    const QString profile = QDir(directory()).absolutePath();
    for (QString folder = QFileInfo(filePath).absolutePath(); folder != profile && holds(folder);
         folder = QFileInfo(folder).path()) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

QString runtimePath(const QString &name)
{
    const QString base = desktop::privateRuntimeDirectory().path;
    if (base.isEmpty())
        return {};
    const QString folder = base + '/' + key();
    desktop::makePrivateFolders(folder);
    return folder + '/' + name;
}

QJsonValue value(const QString &keyPath)
{
    QJsonValue result = configuration();
    for (const QStringRef &key : keyPath.splitRef('/'))
        result = result.toObject().value(key);
    return result;
}

bool setValue(const QString &keyPath, const QJsonValue &value)
{
    QLockFile lock(runtimePath("configuration.lock"));
    if (!lock.lock())
        return false;

    // A file that someone is halfway through editing is not ours to replace.
    const QJsonDocument current =
        QJsonDocument::fromJson(desktop::readSmallFile(path(configurationFile)));
    return current.isObject()
        && writeConfiguration(
               QJsonDocument(withValue(current.object(), keyPath.split('/'), value)).toJson());
}

bool appendRecord(const QString &journal, const QJsonObject &record)
{
    return appendLine(journal, QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
}

bool appendLine(const QString &journal, const QByteArray &line)
{
    // Opening a file costs more than writing a line, and the log is written often, so each journal
    // stays open; and spelling out its path costs as much as the write, so each journal's file is
    // kept for the profile that it was found in. Never freed: a line may still be written while
    // the program's statics go.
    struct OpenJournals
    {
        QMutex mutex;
        std::map<QString, std::unique_ptr<desktop::AppendedFile>> files;
        QHash<QString, std::pair<QByteArray, desktop::AppendedFile *>> byJournal;
    };
    static auto *const journals = new OpenJournals;

    // Without $NUV_PROFILE, the default profile's path is looked up each time.
    const QByteArray profile = qgetenv(profileVariable);
    QMutexLocker locker(&journals->mutex);
    desktop::AppendedFile *file = nullptr;
    const auto known = journals->byJournal.constFind(journal);
    if (!profile.isEmpty() && known != journals->byJournal.cend() && known->first == profile) {
        file = known->second;
    } else {
        std::unique_ptr<desktop::AppendedFile> &opened = journals->files[journalPath(journal)];
        if (!opened)
            opened = std::make_unique<desktop::AppendedFile>(journalPath(journal), journalBound);
        file = opened.get();
        if (!profile.isEmpty())
            journals->byJournal.insert(journal, {profile, file});
    }
    const bool isAppended = file->append(line);
    const bool madePrivate = file->takeMadePrivate();
    // The log is a journal too.
    locker.unlock();
    if (madePrivate)
        logMadePrivate(journalPath(journal));
    return isAppended;
}

// UTF-8 leaves the bytes of ASCII characters as they are, so only those need escaping.
void appendJsonString(QByteArray &line, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    line.reserve(line.size() + utf8.size() + 2);
    line += '"';
    int plainFrom = 0;
    for (int i = 0; i < utf8.size(); ++i) {
        const char byte = utf8[i];
        if (byte != '"' && byte != '\\' && (byte < 0 || byte >= 0x20))
            continue;
        line.append(utf8.constData() + plainFrom, i - plainFrom);
        plainFrom = i + 1;
        if (byte == '"' || byte == '\\') {
            line += '\\';
            line += byte;
        } else if (byte == '\n') {
            line += "\\n";
        } else if (byte == '\r') {
            line += "\\r";
        } else if (byte == '\t') {
            line += "\\t";
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(byte));
            line += escaped;
        }
    }
    line.append(utf8.constData() + plainFrom, utf8.size() - plainFrom);
    line += '"';
}

QList<QJsonObject> records(const QString &journal)
{
    // A process reads all that it has logged.
    if (journal == "log")
        logWriter::flush();
    QList<QJsonObject> result;
    const QString file = journalPath(journal);
    const QByteArray content = desktop::readSmallFile(file + ".1") + desktop::readSmallFile(file);
    for (const QByteArray &line : content.split('\n')) {
        const QJsonDocument record = QJsonDocument::fromJson(line);
        if (record.isObject())
            result.append(record.object());
    }
    return result;
}

void log(const QString &module, const QString &text)
{
    logWriter::add(module, text, logWriter::WhenLost::ToStandardError);
}

} // namespace pelo::profile
