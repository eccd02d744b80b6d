#pragma once

#include "widgetservice/modal/line_reader.h"
#include "widgetservice/modal/msg_handler.h"

#include <QHash>
#include <QPointer>
#include <QVector>
#include <qwindowdefs.h>

class QLocalServer;

// Listens for the clients of a modal connection, answers their heartbeats and drops silent ones.
//
// What all clients hold together of lines that have not ended is bounded: each may hold a short
// line, and beyond that takes a share of a room that they all have; one whose line finds no room
// waits in its sender's socket. A line longer than modalLineLimitBytes ends its connection.
class MsgHandlerServer : public MsgHandler
{
    Q_OBJECT

public:
    static constexpr qint64 shortLineBytes = 64 * 1024;
    static constexpr qint64 unfinishedLimitBytes = 8 * modalLineLimitBytes;
    // What each client's socket reads ahead of its lines.
    static constexpr qint64 readAheadBytes = 64 * 1024;

    MsgHandlerServer(const QString &socketName, int timeoutMsec);

    void onSendMsgMap(const ModalMsgMap &map);
    void onServerWIdChange(WId id);
    void onMsgThreadNeedAutoExit();
    void onNotifyClientToCloseAndExitMsgThread();

signals:
    // Each accepted socket gets a number of its own, so that the messages read from it and its end
    // can be told apart from those of the other clients.
    void messageReadSig(quint64 connection, const QString &text);
    void clientConnected();
    void clientDisconnected(quint64 connection);
    void checkModalWidgetExist();
    void timeoutNeedExitServer();

private:
    void start() override;
    void finish() override;
    void giveUp();

    void onCheckFirstClientConnect();
    void onNewConnection();
    void onSockectReadyRead(QLocalSocket *socket);
    void holdShare(QLocalSocket *socket, qint64 bytes);
    void resumeWaiting();
    void dropClient(QLocalSocket *socket);
    void onHeartBeatTimeout();
    void sendToAll(const QString &text, int waitMs = 0);

    QLocalServer *m_localServer = nullptr;
    QVector<QLocalSocket *> m_sockets;
    QHash<const QLocalSocket *, ModalLineReader> m_readers;
    // Each client's share of the room, and what all shares come to.
    QHash<const QLocalSocket *, qint64> m_shares;
    qint64 m_sharedBytes = 0;
    // Those whose line waits for room, in the order in which they asked.
    QList<QPointer<QLocalSocket>> m_waiting;
    QTimer *m_firstConnectTimer = nullptr;
    QTimer *m_heartBeatTimer = nullptr;
    QTimer *m_checkWidgetTimer = nullptr;
    WId m_serverWId = 0;
    quint64 m_lastConnection = 0;
    bool m_bFirstConnected = false;
};
