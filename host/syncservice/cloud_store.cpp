/*
 * Keeps the records of files and groups in two maps sorted by id, and mirrors both into one JSON
 * file that is replaced whole. load() comes before any change, or the first save would overwrite
 * what was stored. A change is made on a copy of a map, written by save(), and taken into memory
 * only after that, so a Refusal thrown on the way leaves the old state in force. Searches by local
 * path depend on who is signed in at that moment.
 */
#include "syncservice/cloud_store.h"

#include "syncservice/record_json.h"
#include "syncservice/refusal.h"

#include <desktop/small_files.h>
#include <desktop/whole_file.h>
#include <ozmlite/app/cloud_user_info.h>
#include <pelo/profile.h>

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QUuid>

namespace syncservice {
namespace {

constexpr int sidLength = 12;

// When an id occurs twice, the record read last stays.
template<typename Record>
void readRecords(const QJsonValue &json, QMap<QString, Record> &records)
{
    QList<Record> list;
    Json<QList<Record>>::read(json, list);
    for (const Record &record : list)
        records.insert(record.id, record);
}

// A cloud name is no path: only its last part names the copy, and a name that leaves no file there
// gets a plain one. A backslash is part of a name here, as the module takes it.
QString cacheFileName(const QString &cloudName)
{
    const QString name = cloudName.section('/', -1);
    // The system would read a name only up to a null character.
    if (name.isEmpty() || name == "." || name == ".." || name.contains(QChar::Null))
        return "download";
    return name;
}

// The folder named after the id keeps files of the same name apart: cache/1001/a.txt and
// cache/1002/a.txt.
QString cachePathBelow(const QString &dataFolder, const CloudFile &file)
{
    return QString("%1/cache/%2/%3").arg(dataFolder, file.id, cacheFileName(file.name));
}

// The local paths that lead to the file: its source, if the user owns it, and the user's copy.
QStringList localPathsOf(const CloudFile &file, const KCloudUserInfo &user)
{
    QStringList paths{cachePathBelow(user.userDataPath, file)};
    if (file.ownerId == user.userId && !file.sourcePath.isEmpty())
        paths.prepend(file.sourcePath);
    return paths;
}

} // namespace

bool CloudStore::load()
{
    // exists() follows a link and is false for one that leads nowhere. Without the first test such
    // a link would pass for a fresh start, and the store would begin empty. A real fresh start
    // only creates the content folder; the "0" is there just to derive its path.
    if (!QFileInfo(statePath()).isSymLink() && !QFile::exists(statePath()))
        return pelo::profile::makeFolder(QFileInfo(contentPath("0")).path());
    // Only the user's own file, never through a link.
    const QJsonDocument document = QJsonDocument::fromJson(desktop::readSmallFile(statePath()));
    readRecords(document["files"], m_files);
    readRecords(document["groups"], m_groups);
    // Text that does not parse gives a null document, so a damaged file, an empty one and a
    // top-level array all count as unreadable.
    return document.isObject();
}

QString CloudStore::statePath() const
{
    return pelo::profile::path("server/state.json");
}

std::optional<CloudFile> CloudStore::find(const QString &id) const
{
    const auto found = m_files.find(id);
    return found == m_files.end() ? std::nullopt : std::optional(*found);
}

// Only the path asked for is cleaned, "/a/../b.txt" to "/b.txt"; the paths of the records are
// compared as they stand. If several files match, the first in the order of ids wins, and ids
// compare as text.
std::optional<CloudFile> CloudStore::findByLocalPath(const QString &path) const
{
    if (path.isEmpty())
        return std::nullopt;
    const KCloudUserInfo user = KCloudUserInfo::current();
    const QString cleanPath = QDir::cleanPath(path);
    for (const CloudFile &file : m_files) {
        if (localPathsOf(file, user).contains(cleanPath))
            return file;
    }
    return std::nullopt;
}

// The keys are not cleaned, so look up a path that has been through QDir::cleanPath(), as
// findByLocalPath() does for itself.
QHash<QString, CloudFile> CloudStore::filesByLocalPath() const
{
    const KCloudUserInfo user = KCloudUserInfo::current();
    QHash<QString, CloudFile> files;
    // The first file that a path leads to, as a search in the same order finds it.
    for (const CloudFile &file : m_files) {
        for (const QString &path : localPathsOf(file, user)) {
            if (!files.contains(path))
                files.insert(path, file);
        }
    }
    return files;
}

CloudFile CloudStore::file(const QString &id) const
{
    if (const std::optional<CloudFile> found = find(id))
        return *found;
    throw Refusal{"fileNotExists", "The file does not exist."};
}

CloudFile CloudStore::fileOfLink(const QString &sid) const
{
    for (const CloudFile &file : m_files) {
        if (file.link && file.link->sid == sid)
            return file;
    }
    throw Refusal{"lightLinkNotExist", "The link does not exist."};
}

CloudFile CloudStore::newFile(const QString &name)
{
    const KCloudUserInfo user = KCloudUserInfo::current();
    CloudFile file;
    // The counter starts at 1000 for each store and is not saved, so ids that were loaded must be
    // skipped: with 1001 and 1002 present, the next file gets 1003.
    do
        file.id = QString::number(++m_lastId);
    while (m_files.contains(file.id));
    file.name = name;
    file.modifyTime = QDateTime::currentSecsSinceEpoch();
    file.ownerId = user.userId;
    file.ownerName = user.userName;
    return file;
}

CloudFile CloudStore::fileForUpload(const QString &localPath)
{
    if (const std::optional<CloudFile> known = findByLocalPath(localPath))
        return *known;
    CloudFile file = newFile(QFileInfo(localPath).fileName());
    file.sourcePath = QDir::cleanPath(localPath);
    return file;
}

CloudFile CloudStore::put(CloudFile file)
{
    // The id is the first 12 of a UUID's 32 hexadecimal digits. Only the returned record carries
    // it, not the caller's own copy.
    if (file.link && file.link->sid.isEmpty())
        file.link->sid = QUuid::createUuid().toString(QUuid::Id128).left(sidLength);
    QMap<QString, CloudFile> files = m_files;
    files.insert(file.id, file);
    // Throws when the write fails, so the line after it must stay after it: memory never holds a
    // change that the file lacks.
    save(files, m_groups);
    m_files = files;
    return file;
}

// Only the record goes; the content and any local copy stay on disk. An id that is not there still
// causes a write.
void CloudStore::remove(const QString &fileId)
{
    QMap<QString, CloudFile> files = m_files;
    files.remove(fileId);
    save(files, m_groups);
    m_files = files;
}

CloudGroup CloudStore::group(const QString &id) const
{
    if (m_groups.contains(id))
        return m_groups[id];
    CloudGroup ownSpace;
    ownSpace.id = id;
    if (const KCloudUserInfo user = KCloudUserInfo::current(); user.companyAccount)
        ownSpace.corpId = user.companyId;
    return ownSpace;
}

void CloudStore::put(const CloudGroup &group)
{
    QMap<QString, CloudGroup> groups = m_groups;
    groups.insert(group.id, group);
    save(m_files, groups);
    m_groups = groups;
}

QString CloudStore::contentPath(const QString &fileId)
{
    return pelo::profile::path("server/content/" + fileId);
}

QString CloudStore::cachePath(const CloudFile &file)
{
    return cachePathBelow(KCloudUserInfo::current().userDataPath, file);
}

// Unlike in findByLocalPath(), the source counts here whoever owns the file. A folder at either
// path does not count. Empty when neither is a file.
QString CloudStore::localCopy(const CloudFile &file)
{
    for (const QString &path : {cachePath(file), file.sourcePath}) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

// Takes the maps that are to be, not the members, so that callers can commit after success. Both
// go in each time, since the file is replaced as a whole.
void CloudStore::save(const QMap<QString, CloudFile> &files,
                      const QMap<QString, CloudGroup> &groups) const
{
    const QJsonObject state{{"files", Json<QList<CloudFile>>::write(files.values())},
                            {"groups", Json<QList<CloudGroup>>::write(groups.values())}};
    if (const QString problem = desktop::replaceFile(statePath(), QJsonDocument(state).toJson());
        !problem.isEmpty())
        throw Refusal{"serverError", problem};
}

} // namespace syncservice
