#include "pelo/profile.h"

#include "pelo/log_writer.h"

#include "desktop/held_folder.h"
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

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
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
// Deeper than any folder that the host makes; a deeper one is refused rather than left unchecked.
constexpr int deepestEntry = 64;

// The profile as activate() checked it, held open. A path through an earlier one may still be in
// use on another thread, so those stay open for the process's life.
struct HeldProfiles
{
    QMutex mutex;
    QString path;
    QString descriptorPath;
    std::vector<std::unique_ptr<desktop::HeldFolder>> folders;
    // Counts the activations, for those that keep a path of the profile.
    std::atomic<int> generation{0};
};

HeldProfiles &heldProfiles()
{
    // Never freed: a journal may still be written while the program's statics go.
    static auto *const held = new HeldProfiles;
    return *held;
}

// The path of a file of the profile for opening it: through the folder held since it was checked,
// as /proc/self/fd/N, which nobody can swap for another. Without a held profile, such as in a
// process that has not activated the one it inherited, its name.
QString heldPath(const QString &relativePath)
{
    HeldProfiles &held = heldProfiles();
    const QString current = directory();
    const QMutexLocker locker(&held.mutex);
    return (held.path == current ? held.descriptorPath : current) + '/' + relativePath;
}

QByteArray readFile(const QString &filePath)
{
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the holds of this thread see (ConfigurationHold).
struct HeldConfiguration
{
    int holds = 0;
    std::optional<QJsonObject> seen;
};

HeldConfiguration &heldConfiguration()
{
    thread_local HeldConfiguration held;
    return held;
}

bool writeConfiguration(const QByteArray &content)
{
    // A hold sees this process's own change.
    heldConfiguration().seen.reset();
    return desktop::replaceFile(heldPath(configurationFile), content).isEmpty();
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

QJsonObject readConfiguration();

QJsonObject configuration()
{
    HeldConfiguration &held = heldConfiguration();
    if (held.holds == 0)
        return readConfiguration();
    if (!held.seen)
        held.seen = readConfiguration();
    return *held.seen;
}

QJsonObject readConfiguration()
{
    static const QJsonObject defaults = QJsonDocument::fromJson(readFile(defaultsFile)).object();
    static QMutex mutex;
    static QByteArray parsedContent;
    static QJsonObject parsed = defaults;

    // Many calls ask for a value, and the file seldom changes. Never freed: a value may still be
    // asked for while the program's statics go.
    static auto *const file = new desktop::WatchedFile;

    // Spelling out the path costs more than the rest, and it changes only with $NUV_PROFILE or an
    // activation.
    static QByteArray pathProfile;
    static int pathGeneration = -1;
    static QString filePath;

    const QByteArray profile = qgetenv(profileVariable);
    const int generation = heldProfiles().generation;
    const QMutexLocker locker(&mutex);
    if (profile.isEmpty() || profile != pathProfile || generation != pathGeneration) {
        filePath = heldPath(configurationFile);
        pathProfile = profile;
        pathGeneration = generation;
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

QString heldJournalPath(const QString &journal)
{
    return heldPath(journal + journalSuffix);
}

QString madePrivateText(const QString &filePath)
{
    return QString("%1 was open to other users; now only its owner may read it").arg(filePath);
}

void logMadePrivate(const QString &filePath)
{
    log("pelo", madePrivateText(filePath));
}

// Whatever the umask, only the user may read what the profile holds, such as the session id in
// host.json or the cookies in pages.jsonl. The profile folder itself stays as the user made it.
// Returns whether it was open to others.
bool makeFilePrivate(const desktop::HeldFolder &profile, const char *name)
{
    const int descriptor =
        ::openat(profile.descriptor(), name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status = {};
    const bool isMade = ::fstat(descriptor, &status) == 0 && status.st_uid == ::geteuid()
        && desktop::makePrivate(descriptor);
    ::close(descriptor);
    return isMade;
}

// Changes the mode through a descriptor that was looked at, never through a name; one opened with
// O_PATH too.
bool changeMode(int descriptor, mode_t mode)
{
    const QByteArray held = "/proc/self/fd/" + QByteArray::number(descriptor);
    return ::chmod(held.constData(), mode) == 0;
}

// Gives a file or folder of the user's own below the profile the mode. It is reached from the
// profile as it was checked, one name at a time, never through a link: what a link there leads
// to, perhaps outside the profile, is left as it is.
void setOwnModeBelowProfile(const QString &path, mode_t mode)
{
    const QString relative = QDir(directory()).relativeFilePath(QDir(path).absolutePath());
    int descriptor =
        ::open(QFile::encodeName(heldPath(".")).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const QString &name : relative.split('/', Qt::SkipEmptyParts)) {
        if (descriptor < 0)
            return;
        const int next = name == ".." ? -1
                                      : ::openat(descriptor, QFile::encodeName(name).constData(),
                                                 O_PATH | O_NOFOLLOW | O_CLOEXEC);
        ::close(descriptor);
        descriptor = next;
    }
    if (descriptor < 0)
        return;
    struct stat status = {};
    if (::fstat(descriptor, &status) == 0 && status.st_uid == ::geteuid()
        && (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))) {
        changeMode(descriptor, mode);
    }
    ::close(descriptor);
}

// Nothing that the profile holds may be another account's, however deep: host.json names programs
// to run, a cached copy is handed on as the user's own file, and what another account put there
// (as into a folder that an earlier release left open) it can still change. The files that the
// host layer reads and writes in place may not be links either, which would have it write
// elsewhere; a folder such as cloud/ may be kept on another disk. The user's own files and
// folders that others could read or enter, as earlier releases left them or another program made
// them, are made the user's alone on the way. All of it goes through descriptors below the held
// profile and never follows a link, so that nothing swapped in meanwhile leads it outside.
class ProfileWalk
{
public:
    explicit ProfileWalk(const QString &profile)
        : m_profile(profile)
    {
    }

    // Why the profile is refused, or nothing.
    QString walk(int folder)
    {
        return walkFolder(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC), m_profile, 0);
    }
    int madePrivateCount() const { return m_madePrivateCount; }

private:
    // Takes the descriptor, opened for reading, and closes it.
    QString walkFolder(int folder, const QString &folderPath, int depth)
    {
        DIR *entries = folder >= 0 ? ::fdopendir(folder) : nullptr;
        if (!entries) {
            if (folder >= 0)
                ::close(folder);
            // A folder that the user cannot read holds nothing that the host reads either.
            return {};
        }
        QString problem;
        while (const dirent *entry = ::readdir(entries)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            problem = walkEntry(folder, entry->d_name, folderPath, depth);
            if (!problem.isEmpty())
                break;
        }
        ::closedir(entries);
        return problem;
    }

    QString walkEntry(int folder, const char *name, const QString &folderPath, int depth)
    {
        const auto entryPath = [&] { return folderPath + '/' + QFile::decodeName(name); };
        // A look by name costs one call. What is then changed or entered is opened, never
        // through a link, and looked at again through its descriptor: another account may have
        // put something else in its place meanwhile.
        struct stat status = {};
        if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return {};
        if (status.st_uid != ::geteuid())
            return entryPath() + " belongs to another account, and is not read";
        if (S_ISLNK(status.st_mode)) {
            return depth == 0 && isReadInPlace(QFile::decodeName(name))
                ? entryPath() + " is a link, which is not followed"
                : QString();
        }
        const bool isFolder = S_ISDIR(status.st_mode);
        if (!isFolder && !(S_ISREG(status.st_mode) && (status.st_mode & (S_IRWXG | S_IRWXO))))
            return {};

        // A folder is opened to be read; a file only to be held.
        const int descriptor = ::openat(
            folder, name, (isFolder ? O_RDONLY | O_DIRECTORY : O_PATH) | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0)
            return {};
        QString problem;
        if (::fstat(descriptor, &status) != 0
            || (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))) {
            // Gone or replaced meanwhile: nothing of it is read.
        } else if (status.st_uid != ::geteuid()) {
            problem = entryPath() + " belongs to another account, and is not read";
        } else {
            makePrivate(descriptor, status);
            if (isFolder && depth + 1 < deepestEntry)
                return walkFolder(descriptor, entryPath(), depth + 1);
            if (isFolder)
                problem = entryPath() + " lies too deep to be checked";
        }
        ::close(descriptor);
        return problem;
    }

    static bool isReadInPlace(const QString &name)
    {
        static const QStringList readInPlace{configurationFile, storeFile,
                                             QString("*") + journalSuffix,
                                             QString("*") + journalSuffix + ".1"};
        return QDir::match(readInPlace, name);
    }

    void makePrivate(int descriptor, const struct stat &status)
    {
        if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0
            && changeMode(descriptor, status.st_mode & (S_ISVTX | S_IRWXU))) {
            ++m_madePrivateCount;
        }
    }

    const QString m_profile;
    int m_madePrivateCount = 0;
};

// Earlier releases left what they wrote as the umask had it, and still do when they run again on
// the profile; so the walk runs at every activation, and says what it did only when it did
// anything. The profile folder itself stays as the user made it. The mark tells releases that
// look for it that their own walk is done.
QString checkEverythingBelow(const desktop::HeldFolder &folder, QStringList &notes)
{
    ProfileWalk walk(folder.path());
    const QString problem = walk.walk(folder.descriptor());
    if (!problem.isEmpty())
        return "the profile file " + problem;
    if (walk.madePrivateCount() > 0) {
        notes << QString("%1 files and folders of the profile %2 were open to other users; now "
                         "only their owner may read them")
                     .arg(walk.madePrivateCount())
                     .arg(folder.path());
    }
    const int mark = ::openat(folder.descriptor(), madePrivateMark,
                              O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (mark >= 0)
        ::close(mark);
    return {};
}

// What the profile holds decides which programs run, so nobody else may have a say in it.
QString ownershipProblem(const QString &folder, const desktop::HeldFolder &held)
{
    if (!held.isOpen()) {
        if (held.isUnreachable())
            return QString("cannot create the profile %1: %2").arg(folder, held.problem());
        return QString("the profile %1 is refused: %2").arg(folder, held.problem());
    }
    const struct stat &status = held.status();
    if (status.st_uid != ::geteuid())
        return QString("the profile %1 belongs to another user").arg(folder);
    if (desktop::othersMayWrite(status))
        return QString("other users may change the profile %1; take their write permission away")
            .arg(folder);
    return {};
}

// Every run writes to its profile. Refused here, a profile that cannot be written is told at once,
// rather than as a request that fails much later somewhere else.
QString writingProblem(const QString &folder, const desktop::HeldFolder &held)
{
    if (::access(QFile::encodeName(held.descriptorPath()).constData(), W_OK) == 0)
        return {};
    return QString("cannot write to the profile %1: %2")
        .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

QString activate(const QString &requestedDirectory)
{
    const QString folder = requestedDirectory.isEmpty() ? directory() : requestedDirectory;
    // Resolved once, one name at a time, and held: every later use goes through the folder so
    // held, or through the path that was checked, on which nobody else can change a name. What is
    // missing is made with its final mode, and so are those above it, so that no other account
    // ever has a moment in which to put a file of its own into it.
    auto held = std::make_unique<desktop::HeldFolder>(QDir(folder).absolutePath(),
                                                      desktop::HeldFolder::MakeMissing);
    if (const QString problem = ownershipProblem(folder, *held); !problem.isEmpty())
        return problem;
    if (const QString problem = writingProblem(folder, *held); !problem.isEmpty())
        return problem;
    // Made by hand, or before files were made private: they hold the session id, the cookies of
    // recorded page requests, and the user's settings. The rest follows, before any line is
    // written to the log, so that a journal that others could read is not told of twice; the
    // lines wait until the profile is taken, as the log is one of its files.
    QStringList notes;
    for (const char *name : {configurationFile, "pages.jsonl", settingsFolder}) {
        if (makeFilePrivate(*held, name))
            notes << madePrivateText(held->path() + '/' + name);
    }
    if (const QString problem = checkEverythingBelow(*held, notes); !problem.isEmpty())
        return problem;
    // What was handed over belongs to the profile of its time.
    logWriter::flush();
    qputenv(profileVariable, QFile::encodeName(held->path()));
    {
        HeldProfiles &profiles = heldProfiles();
        const QMutexLocker locker(&profiles.mutex);
        profiles.path = held->path();
        profiles.descriptorPath = held->descriptorPath();
        profiles.folders.push_back(std::move(held));
        ++profiles.generation;
    }
    heldConfiguration().seen.reset();
    for (const QString &note : qAsConst(notes))
        log("pelo", note);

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
    if (!QFile::exists(heldPath(configurationFile)) && !writeConfiguration(readFile(defaultsFile)))
        return QString("cannot write %1").arg(file);
    if (!QJsonDocument::fromJson(desktop::readSmallFile(heldPath(configurationFile))).isObject())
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
    setOwnModeBelowProfile(filePath, S_IRUSR | S_IWUSR);
    const QString profile = QDir(directory()).absolutePath();
    for (QString folder = QFileInfo(filePath).absolutePath(); folder != profile && holds(folder);
         folder = QFileInfo(folder).path()) {
        setOwnModeBelowProfile(folder, S_IRWXU);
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

ConfigurationHold::ConfigurationHold()
{
    ++heldConfiguration().holds;
}

ConfigurationHold::~ConfigurationHold()
{
    HeldConfiguration &held = heldConfiguration();
    if (--held.holds == 0)
        held.seen.reset();
}

QJsonObject allValues()
{
    return configuration();
}

QJsonValue value(const QString &keyPath)
{
    QJsonValue result = configuration();
    // Key by key, without a list of them: values are asked for all the time.
    for (int from = 0;;) {
        const int slash = keyPath.indexOf('/', from);
        result = result.toObject().value(keyPath.midRef(from, slash < 0 ? -1 : slash - from));
        if (slash < 0)
            return result;
        from = slash + 1;
    }
}

bool setValue(const QString &keyPath, const QJsonValue &value)
{
    QLockFile lock(runtimePath("configuration.lock"));
    if (!lock.lock())
        return false;

    // A file that someone is halfway through editing is not ours to replace.
    const QJsonDocument current =
        QJsonDocument::fromJson(desktop::readSmallFile(heldPath(configurationFile)));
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
        const QString held = heldJournalPath(journal);
        std::unique_ptr<desktop::AppendedFile> &opened = journals->files[held];
        if (!opened)
            opened = std::make_unique<desktop::AppendedFile>(held, journalBound);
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
    // A process reads all that it has logged, and every event that it has posted.
    logWriter::flush();
    QList<QJsonObject> result;
    const QString file = heldJournalPath(journal);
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
