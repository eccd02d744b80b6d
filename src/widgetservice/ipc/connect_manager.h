#pragma once

#include "widgetservice/ipc/client_base.h"
#include "widgetservice/ipc/server_base.h"
#include "widgetservice/ipc/server_election.h"

#include <QDeadlineTimer>

// Makes the server endpoint listen in the elected process, and keeps the client endpoint of every
// process connected to it. Each disconnect and each retry runs the election again.
class KNuvCloudIpcConnectManager : public QObject
{
    Q_OBJECT

public:
    KNuvCloudIpcConnectManager(QObject *parent, const QString &connectionName);
    ~KNuvCloudIpcConnectManager() override;

    void setClient(KNuvCloudIpcClientBase *client);
    void setServer(KNuvCloudIpcServerBase *server) { m_server = server; }

    // With `next` the serial is advanced first. The election may wait for its lock, from the event
    // loop; the client then connects.
    void startConnect(bool next);

private:
    // After this many disconnects without a connection, the processes move to another key.
    static int maxConnectTimes();

    void onClientConnected();
    void onClientDisconnected();
    void onClientConnectTimeout();
    void elect(bool next, int connectDelayMs);
    void electWhenLocked();
    void electUnderLock(bool next);
    void shutDown();

    QPointer<KNuvCloudIpcServerBase> m_server;
    QPointer<KNuvCloudIpcClientBase> m_client;
    QString m_currentKey;
    int m_reconnectCount = 0;
    QTimer m_watchdog;
    ServerElection m_election;
    QTimer m_lockRetry;
    QDeadlineTimer m_lockDeadline;
    bool m_electNext = false;
    int m_electConnectDelayMs = 0;
};
