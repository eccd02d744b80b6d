#pragma once

#include "widgetservice/ipc/frames.h"
#include "widgetservice/ipc/object_base.h"

#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

// The listening endpoint. Listening replaces the key's socket file, unless a server answers on it,
// and stopping removes it, whoever owns it by then: both are only for the process that holds the
// election for that key.
//
// What all clients hold together of frames that have not come whole is bounded: a frame larger
// than a small one is read only once its whole length has been set aside, and waits in its
// sender's socket while others' frames take the room. Connections that come and go, and those
// ended at a frame too large, are told as counts once for each interval, so that no client can
// fill the log.
class KNuvCloudIpcServerBase : public KNuvCloudIpcObjectBase
{
    Q_OBJECT

public:
    static constexpr qint64 unfinishedLimitBytes = 2 * qint64(ipc::maxFrameBytes);
    static constexpr qint64 smallFrameBytes = 64 * 1024;
    // What each client's socket reads ahead of its frames.
    static constexpr qint64 readAheadBytes = 1024 * 1024;
    static constexpr int summaryIntervalMs = 10000;

    explicit KNuvCloudIpcServerBase(KNuvCloudMsgHelper *msgHelper);
    ~KNuvCloudIpcServerBase() override;

    bool startListening(const QString &serverKey);
    void stopListening() { m_server.close(); }
    bool isListening() const { return m_server.isListening(); }
    void disconnectClients();

protected:
    void onMessage(qint64, const QString &) override {}
    // The client's socket id, which is no longer registered by now.
    virtual void onClientGone(qint64 /*socketId*/) {}

private:
    struct Client
    {
        ipc::FrameReader reader;
        // Set aside for the frame that is coming.
        qint64 reserved = 0;
    };

    struct Counts
    {
        int came = 0;
        int ended = 0;
        int oversized = 0;
    };

    static bool isAnswered(const QString &path);
    void onNewConnection();
    void onClientDisconnected(QLocalSocket *socket);
    void readFrom(QLocalSocket *socket);
    void release(Client &client);
    void resumeWaiting();
    void onClientError(QLocalSocket::LocalSocketError error);
    void onClientStateChanged(QLocalSocket::LocalSocketState state);
    void count(int Counts::*what);
    void writeCounts();

    QString m_serverKey;
    QLocalServer m_server;
    QHash<QLocalSocket *, Client> m_clients;
    // Those whose frame waits for room, in the order in which they asked.
    QList<QPointer<QLocalSocket>> m_waiting;
    qint64 m_reserved = 0;
    Counts m_counts;
    QTimer m_summaryTimer;
};
