#pragma once

#include "syncservice/cloud_store.h"

#include <QSaveFile>
#include <QTimer>

#include <map>
#include <memory>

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

    bool isActive() const { return state == Queued || state == Running; }
};

// Moves files between this machine and the store. A transfer takes what its file holds when it
// starts, then goes on a tenth at a time, at the pace of "syncService/transferStepMs". A target
// appears whole or not at all. Ended transfers stay listed for as long as the service runs.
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

    void cancel(const QString &id);
    void fail(const QString &id, int errorCode, const QString &tips);
    // Starts a failed or cancelled transfer anew, under its old id.
    void retry(const QString &id);
    void setHeld(bool held) { m_held = held; }

signals:
    void created(const syncservice::Transfer &transfer);
    void changed(const syncservice::Transfer &transfer);

private:
    // The content, taken whole at the start, and how much of it counts as moved.
    struct Copy
    {
        QSaveFile target;
        qint64 size = 0;
        qint64 moved = 0;
    };

    Transfer start(Transfer::Direction direction, const CloudFile &file, const QString &localPath);
    Transfer *lookUp(const QString &id);
    void startStepping();
    void step();
    // Returns what went wrong, or nothing.
    QString open(const Transfer &transfer, Copy &copy) const;
    QString moveBytes(Transfer &transfer);
    QString storeUpload(Transfer &transfer, Copy &copy);
    void setState(Transfer &transfer, Transfer::State state);

    CloudStore &m_store;
    QList<Transfer> m_transfers;
    std::map<QString, Copy> m_copies;
    QTimer m_timer;
    bool m_held = false;
};

} // namespace syncservice
