#include "widgetservice/modal/msg_handler_client.h"

#include "widgetservice/modal/modal_log.h"

#include <QLocalSocket>
#include <QTimer>

namespace {

constexpr int connectAttemptMs = 500;
constexpr int hangUpWaitMs = 1000;
constexpr int heartBeatPauseMs = 1000;
constexpr int heartBeatAnswerMs = 3000;

} // namespace

MsgHandlerClient::MsgHandlerClient(const QString &socketName, int timeoutMsec, WId clientWId)
    : MsgHandler(socketName, timeoutMsec)
    , m_clientWId(clientWId)
{
}

void MsgHandlerClient::start()
{
    writeModalLog("MsgHandlerClient::start");
    m_socket = new QLocalSocket(this);
    m_heartBeatTimer = createTimer(heartBeatAnswerMs);
    m_checkWidgetTimer = createTimer(checkWidgetIntervalMs);
    connect(m_socket, &QLocalSocket::connected, this, &MsgHandlerClient::onSocketConnected);
    connect(m_socket, &QLocalSocket::readyRead, this, &MsgHandlerClient::onSockectReadyRead);
    connect(m_heartBeatTimer, &QTimer::timeout, this, &MsgHandlerClient::onHeartBeatTimeout);
    connect(m_checkWidgetTimer, &QTimer::timeout, this, &MsgHandlerClient::checkClientWidgetExist);

    m_connectServerRemainTimes = m_timeoutMsec / connectAttemptMs + 1;
    writeModalLog(QString("MsgHandlerClient::start timeoutMsec:%1, calc connect times %2")
                      .arg(m_timeoutMsec)
                      .arg(m_connectServerRemainTimes));
    onReconnectToServer();
}

void MsgHandlerClient::finish()
{
    writeModalLog("MsgHandlerClient::finish");
    m_socket->disconnect(this);
    m_socket->disconnectFromServer();
    if (m_socket->state() != QLocalSocket::UnconnectedState)
        m_socket->waitForDisconnected(m_timeoutMsec);
}

void MsgHandlerClient::giveUp()
{
    emit timeoutNeedExitClient();
    finishAndDelete();
}

void MsgHandlerClient::onReconnectToServer()
{
    if (isExiting())
        return;

    writeModalLog(QString("MsgHandlerClient::connectToServer connectToServer %1 in %2")
                      .arg(m_socketName, QString::number(m_connectServerRemainTimes)));
    --m_connectServerRemainTimes;
    m_socket->connectToServer(socketPath(), QIODevice::ReadWrite);
    if (m_socket->waitForConnected(connectAttemptMs)) {
        writeModalLog(QString("MsgHandlerClient::connectToServer connectToServer %1 success")
                          .arg(m_socketName));
        m_bConnectSuccess = true;
    } else if (!scheduleNextAttempt()) {
        return giveUp();
    }
    writeModalLog(QString("MsgHandlerClient::connectToServer connectToServer %1 in %2 end")
                      .arg(m_socketName, QString::number(m_connectServerRemainTimes)));
}

bool MsgHandlerClient::scheduleNextAttempt()
{
    const QLocalSocket::LocalSocketError error = m_socket->error();
    writeModalLog(QString("MsgHandlerClient::start connectToServer connectToServer %1 error:%2")
                      .arg(m_socketName, QString::number(error)));
    if (error == QLocalSocket::PeerClosedError || error == QLocalSocket::SocketTimeoutError)
        return false;

    if (m_connectServerRemainTimes <= 0) {
        writeModalLog(QString("MsgHandlerClient::connectToServer connectToServer %1 failed")
                          .arg(m_socketName));
        return false;
    }
    QTimer::singleShot(connectAttemptMs, this, &MsgHandlerClient::onReconnectToServer);
    return true;
}

void MsgHandlerClient::onSocketConnected()
{
    writeModalLog(
        QString("MsgHandlerClient:onSocketConnected bExitAfterConnected:%1 bConnectSuccess:%2")
            .arg(m_bExitAfterConnected)
            .arg(m_bConnectSuccess));

    // This runs inside the connection attempt, which must return before the socket is closed.
    if (m_bExitAfterConnected)
        return QTimer::singleShot(0, this, &MsgHandlerClient::onNextLoopContinueClose);

    m_lines.clear();
    onSendMsgMap(makeMsgMap(CONN_INIT, m_clientWId));
    sendHeartBeatMsg();
    m_checkWidgetTimer->start();
}

void MsgHandlerClient::onSockectReadyRead()
{
    for (const QString &text : m_lines.read(m_socket, m_socket->bytesAvailable())) {
        if (isHeartBeat(text)) {
            m_heartBeatTimer->stop();
            QTimer::singleShot(heartBeatPauseMs, this, &MsgHandlerClient::sendHeartBeatMsg);
        } else {
            emit messageReadSig(text);
        }
    }
    if (m_lines.isOverlong()) {
        writeModalLog(QString("MsgHandlerClient ended its connection: a line longer than %1 bytes")
                          .arg(modalLineLimitBytes));
        giveUp();
    }
}

void MsgHandlerClient::sendHeartBeatMsg()
{
    if (isExiting())
        return;
    sendToSocket(m_socket, heartBeatText(m_heartBeatCount++));
    m_heartBeatTimer->start();
}

void MsgHandlerClient::onHeartBeatTimeout()
{
    writeModalLog("MsgHandlerClient:heartBeatTimeout");
    giveUp();
}

void MsgHandlerClient::onSendMsgMap(const ModalMsgMap &map)
{
    sendToSocket(m_socket, encodeMsgMap(map));
}

void MsgHandlerClient::onWIdChanged(WId id)
{
    // The server knows the window by the id announced, and ignores a close under any other.
    if (!m_bConnectSuccess)
        m_clientWId = id;
}

void MsgHandlerClient::onMsgThreadNeedAutoExit()
{
    if (isExiting())
        return;
    writeModalLog("MsgHandlerClient::onMsgThreadNeedAutoExitt");
    finishAndDelete();
}

void MsgHandlerClient::onNotifyServerToCloseAndExitMsgThread(const QString &result)
{
    writeModalLog(QString("MsgHandlerClient::onNotifyServerToCloseAndExitMsgThread connectsucc:%1 "
                          "connectServerRemainTimes:%2 result:%3")
                      .arg(m_bConnectSuccess)
                      .arg(m_connectServerRemainTimes)
                      .arg(result));
    m_result = result;
    if (m_bConnectSuccess)
        notifyServerToCloseAndExitMsgThread();
    else if (m_connectServerRemainTimes > 0)
        m_bExitAfterConnected = true;
}

void MsgHandlerClient::onNextLoopContinueClose()
{
    writeModalLog("MsgHandlerClient:onNextLoopContinueClose");
    notifyServerToCloseAndExitMsgThread();
}

void MsgHandlerClient::notifyServerToCloseAndExitMsgThread()
{
    if (isExiting())
        return;
    writeModalLog("MsgHandlerClient::notifyServerToCloseAndExitMsgThread");

    ModalMsgMap map = makeMsgMap(WIN_CLOSED, m_clientWId);
    map.insert("result", m_result); // even an empty one
    sendToSocket(m_socket, encodeMsgMap(map), closeMessageWaitMs);

    // The server hangs up once it has read the result. Going first could make it lose the message.
    if (m_socket->state() == QLocalSocket::ConnectedState)
        m_socket->waitForDisconnected(hangUpWaitMs);
    finishAndDelete();
}
