#pragma once

#include "syncservice/cloud_records.h"

#include <QHash>
#include <QMap>

namespace syncservice {

// The cloud's side of things, kept in the profile's folder "server": the records in state.json, and
// the content of each file beside it. Records are values: change a copy, then put() it.
class CloudStore
{
public:
    // False when there is a state that cannot be read, which must then not be overwritten.
    [[nodiscard]] bool load();
    QString statePath() const;

    QList<CloudFile> files() const { return m_files.values(); }
    std::optional<CloudFile> find(const QString &id) const;
    // By its source or by the signed-in user's cached copy.
    std::optional<CloudFile> findByLocalPath(const QString &path) const;
    // For asking about many paths at once: each local path leads to the file that
    // findByLocalPath() gives for it.
    QHash<QString, CloudFile> filesByLocalPath() const;
    // These two refuse when there is no such file.
    CloudFile file(const QString &id) const;
    CloudFile fileOfLink(const QString &sid) const;

    // A record with a new id, owned by the signed-in user. It is not stored yet.
    CloudFile newFile(const QString &name);
    // What a local document becomes by being uploaded. One that is in the cloud already keeps its
    // record, and with it its link.
    CloudFile fileForUpload(const QString &localPath);
    // Gives the file's link an id if it lacks one. Refuses when the state cannot be written.
    CloudFile put(CloudFile file);
    // Refuses when the state cannot be written.
    void remove(const QString &fileId);

    QList<CloudGroup> groups() const { return m_groups.values(); }
    // A group that was never stored is the user's own space.
    CloudGroup group(const QString &id) const;
    void put(const CloudGroup &group);

    static QString contentPath(const QString &fileId);
    // Where the signed-in user's downloaded copy is, or would be.
    static QString cachePath(const CloudFile &file);
    // The cached copy or else the source, if it exists.
    static QString localCopy(const CloudFile &file);

private:
    void save(const QMap<QString, CloudFile> &files, const QMap<QString, CloudGroup> &groups) const;

    QMap<QString, CloudFile> m_files;
    QMap<QString, CloudGroup> m_groups;
    qint64 m_lastId = 1000;
};

} // namespace syncservice
