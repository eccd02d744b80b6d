/*
 * Declares the half of a client connection that KWindowCommunicatorClient starts with
 * startOnOwnThread() and from then on reaches through signals alone. The communicator's signals
 * are connected to the public on... methods, while the signals declared here carry received text,
 * window checks and the timeout back to it. The socket, the line reader and the timers stay
 * private, so the communicator cannot touch them from its own thread.
 */
#pragma once

#include "widgetservice/modal/line_reader.h"
#include "widgetservice/modal/msg_handler.h"

#include <qwindowdefs.h>

// Connects to the server of a modal connection, announces the window and sends the heartbeats.
class MsgHandlerClient : public MsgHandler
{
    Q_OBJECT

public:
    MsgHandlerClient(const QString &socketName, int timeoutMsec, WId clientWId);

    void onSendMsgMap(const ModalMsgMap &map);
    void onWIdChanged(WId id);
    void onMsgThreadNeedAutoExit();
    void onNotifyServerToCloseAndExitMsgThread(const QString &result);

signals:
    void messageReadSig(const QString &text);
    void checkClientWidgetExist();
    void timeoutNeedExitClient();

private:
    void start() override;
    void finish() override;
    void giveUp();

    void onReconnectToServer();
    bool scheduleNextAttempt();
    void onSocketConnected();
    void onSockectReadyRead();
    void sendHeartBeatMsg();
    void onHeartBeatTimeout();
    void onNextLoopContinueClose();
    void notifyServerToCloseAndExitMsgThread();

    QLocalSocket *m_socket = nullptr;
    ModalLineReader m_lines;
    QTimer *m_heartBeatTimer = nullptr;
    QTimer *m_checkWidgetTimer = nullptr;
    WId m_clientWId;
    int m_heartBeatCount = 0;
    int m_connectServerRemainTimes = 1;
    bool m_bConnectSuccess = false;
    bool m_bExitAfterConnected = false;
    QString m_result;
};
