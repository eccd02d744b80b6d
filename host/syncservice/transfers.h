#pragma once

#include "syncservice/cloud_store.h"

#include <desktop/whole_file.h>

#include <QCryptographicHash>
#include <QHash>
#include <QSaveFile>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>

namespace syncservice {

struct Transfer
{
    enum Direction { Upload, Download };
    // The numbers that clients know.
    enum State { Queued = 0, Running = 2, Failed = 5, Cancelled = 6, Succeeded = 7 };

    QString id;
    Direction direction = Upload;
    // What is downloaded, or what the upload becomes; a new file is stored only on success.
    CloudFile file;
    QString localPath;
    State state = Queued;
    int percent = 0;
    int errorCode = 0;
    QString errorTips;
    // Of what was moved, once it has succeeded.
    QString sha1;

    bool isActive() const { return state == Queued || state == Running; }
};

// Moves files between this machine and the store. A transfer takes what its file holds when it
// starts, then goes on a tenth at a time, at the pace of "syncService/transferStepMs". A target
// appears whole or not at all. Ended transfers stay listed for as long as the service runs.
//
// The file is taken a piece at each turn of the event loop, and the copy written and sent to the
// disk on a thread of its own, so that the service goes on answering while it takes a large file;
// the transfer stays queued until the whole copy is on the disk.
class Transfers : public QObject
{
    Q_OBJECT

public:
    explicit Transfers(CloudStore &store);

    // Asking for a transfer that is under way gives that one.
    Transfer upload(const QString &localPath, const CloudFile &file);
    Transfer download(const CloudFile &file, const QString &localPath);

    // Oldest first.
    const QList<Transfer> &all() const { return m_transfers; }
    std::optional<Transfer> find(const QString &id) const;
    std::optional<Transfer> latest(Transfer::Direction direction, const QString &localPath) const;
    // Queued, and already reading its file: under way, though nothing has moved yet.
    bool isTakingFile(const QString &id) const;

    void cancel(const QString &id);
    void fail(const QString &id, int errorCode, const QString &tips);
    // Starts a failed or cancelled transfer anew, under its old id.
    void retry(const QString &id);
    void setHeld(bool held) { m_held = held; }

signals:
    void created(const syncservice::Transfer &transfer);
    void changed(const syncservice::Transfer &transfer);

private:
    // What the file held when it was opened, told apart from a later content.
    struct Version
    {
        qint64 size;
        qint64 modifiedSeconds;
        qint64 modifiedNanoseconds;

        bool operator==(const Version &other) const
        {
            return size == other.size && modifiedSeconds == other.modifiedSeconds
                && modifiedNanoseconds == other.modifiedNanoseconds;
        }
        bool operator!=(const Version &other) const { return !(*this == other); }
    };

    // The content, taken whole at the start, and how much of it counts as moved. The source is
    // open while it is read; the copy is taken once what was read has reached the disk.
    struct Copy
    {
        QFile source;
        std::optional<Version> before;
        QSaveFile target;
        std::optional<desktop::DiskWrite> diskWrite;
        qint64 size = 0;
        qint64 moved = 0;
        QCryptographicHash hash{QCryptographicHash::Sha1};
    };

    Transfer start(Transfer::Direction direction, const CloudFile &file, const QString &localPath);
    Transfer *lookUp(const QString &id);
    // -1 when no transfer has the id.
    int placeOf(const QString &id) const;
    void startStepping();
    void step();
    static std::optional<Version> versionOf(const QFile &file);
    // Each returns what went wrong, or nothing.
    QString open(const Transfer &transfer, Copy &copy) const;
    QString takePiece(Copy &copy);
    void takePieces();
    QString moveBytes(Transfer &transfer, Copy &copy);
    QString storeUpload(Transfer &transfer, Copy &copy);
    void setState(Transfer &transfer, Transfer::State state);

    CloudStore &m_store;
    // A transfer's id is its place in the list, counted from 1; none is ever removed.
    QList<Transfer> m_transfers;
    // The place of the newest transfer of each direction and path, since a batch of thousands
    // looks up each of them.
    QHash<QPair<int, QString>, int> m_latest;
    std::map<QString, Copy> m_copies;
    QTimer m_timer;
    QTimer m_takeTimer;
    bool m_held = false;
};

} // namespace syncservice
