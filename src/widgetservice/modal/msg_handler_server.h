#pragma once

#include "widgetservice/modal/msg_handler.h"

#include <QVector>
#include <qwindowdefs.h>

class QLocalServer;

// Listens for the clients of a modal connection, answers their heartbeats and drops silent ones.
class MsgHandlerServer : public MsgHandler
{
    Q_OBJECT

public:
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
    void onHeartBeatTimeout();
    void sendToAll(const QString &text, int waitMs = 0);

    QLocalServer *m_localServer = nullptr;
    QVector<QLocalSocket *> m_sockets;
    QTimer *m_firstConnectTimer = nullptr;
    QTimer *m_heartBeatTimer = nullptr;
    QTimer *m_checkWidgetTimer = nullptr;
    WId m_serverWId = 0;
    quint64 m_lastConnection = 0;
    bool m_bFirstConnected = false;
};
