/*
 * Watches the client's window and turns its events into signals for a MsgHandlerClient on another
 * thread, whose incoming text arrives in handleMsg(). The connection can end because the window
 * closes or is destroyed, because the server or the caller asks for it, or because the handler
 * times out. Whichever comes first sets m_bClosing, and the others then find it set and do
 * nothing. A closed window sends its result to the server, the other endings send an empty one or
 * none, and the object finally deletes itself with deleteLater().
 */
#include "widgetservice/modal/window_communicator_client.h"

#include "widgetservice/modal/modal_log.h"
#include "widgetservice/modal/msg_handler_client.h"

#include <desktop/foreign_window.h>

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

namespace {

constexpr int focusDelayMs = 100;

} // namespace

void KWindowCommunicatorClient::startClient(QWidget *window, const QString &socketName,
                                            int timeoutMsec,
                                            std::function<QString()> resultProvider)
{
    m_resultProvider = std::move(resultProvider);
    m_clientWidget = window;
    // winId() forces the native window into being, so a real id is there before startHandler()
    // hands it to the handler.
    m_clientWId = window->window()->winId();
    window->installEventFilter(this);

    // A dialog that is accepted or rejected gets no close event.
    if (auto *dialog = qobject_cast<QDialog *>(window))
        connect(dialog, &QDialog::finished, this, &KWindowCommunicatorClient::onWindowClosing);

    // Closing the window may end the process; its result must leave before the handler stops.
    connect(qApp, &QCoreApplication::aboutToQuit, this,
            [this] { QCoreApplication::sendPostedEvents(this, QEvent::MetaCall); });

    startHandler(socketName, timeoutMsec);
    writeModalLog(QString("Client::startClient m_clientWId WId:%1 socketName:%2 timeoutMsec:%3")
                      .arg(m_clientWId)
                      .arg(socketName, QString::number(timeoutMsec)));
}

// Ends the connection but leaves the window open.
void KWindowCommunicatorClient::cancelClientFromOutside()
{
    writeModalLog("Client::cancelClientFromOutside");
    if (!m_bClosing)
        safeCloseClient();
}

void KWindowCommunicatorClient::startHandler(const QString &socketName, int timeoutMsec)
{
    using Client = KWindowCommunicatorClient;
    using Handler = MsgHandlerClient;

    auto *handler = new Handler(socketName, timeoutMsec, m_clientWId);
    connect(this, &Client::sendMsgMap, handler, &Handler::onSendMsgMap);
    connect(this, &Client::winIdChanged, handler, &Handler::onWIdChanged);
    connect(this, &Client::msgThreadNeedAutoExit, handler, &Handler::onMsgThreadNeedAutoExit);
    connect(this, &Client::notifyServerToCloseAndExitMsgThread, handler,
            &Handler::onNotifyServerToCloseAndExitMsgThread);
    connect(handler, &Handler::messageReadSig, this, &Client::handleMsg);
    connect(handler, &Handler::timeoutNeedExitClient, this, &Client::onTimeoutExitClient);
    connect(handler, &Handler::checkClientWidgetExist, this, &Client::onCheckClientWidgetExist);
    // Started last, so that no signal of the handler is missed. The connections are of the default
    // type, which chooses queued delivery at each emission when the receiver lives on another
    // thread.
    handler->startOnOwnThread();
}

// Returns false in all cases: the filter only observes, and the window handles its events as
// usual.
bool KWindowCommunicatorClient::eventFilter(QObject *watched, QEvent *event)
{
    if (m_bClosing || watched != m_clientWidget)
        return false;

    switch (event->type()) {
    case QEvent::Destroy:
        m_bClosing = true;
        // Queued, to keep the shutdown out of the widget's destructor. The result provider is not
        // asked on this path.
        QMetaObject::invokeMethod(this, &KWindowCommunicatorClient::clientWindowDestroy,
                                  Qt::QueuedConnection);
        break;
    case QEvent::WindowActivate:
    // A click into a window that is already active brings no WindowActivate, so the release of the
    // button reports activation too.
    case QEvent::MouseButtonRelease:
        emit sendMsgMap(makeMsgMap(WIN_ACTIVED, m_clientWId));
        break;
    case QEvent::Close:
        writeModalLog("Client::eventFilter QEvent::Close");
        onWindowClosing();
        break;
    case QEvent::WinIdChange:
        writeModalLog("Client::eventFilter QEvent::WinIdChange");
        // An id of 0 means there is no native window at the moment; the last known id is then
        // kept.
        if (const WId id = m_clientWidget->effectiveWinId()) {
            m_clientWId = id;
            emit winIdChanged(id);
        }
        break;
    default:
        break;
    }
    return false;
}

void KWindowCommunicatorClient::handleMsg(const QString &text)
{
    if (m_bClosing)
        return;

    const ModalMsgMap message = decodeMsgMap(text);
    const int type = message.value("msgType").toInt();
    // WIN_ACTIVED has two meanings: with m_bActivate set, the window goes above the host, and
    // without it the message closes the window just as WIN_CLOSED does.
    if (type == WIN_ACTIVED && m_bActivate)
        return raiseAbove(message.value("wid").toUInt());

    if (type == WIN_CLOSED || type == WIN_ACTIVED) {
        // Set before the window is closed, so that the close event and QDialog::finished do not
        // start a second ending through onWindowClosing().
        m_bClosing = true;
        writeModalLog(type == WIN_CLOSED ? "Client::handleMsg WIN_CLOSED"
                                         : "Client::handleMsg WIN_ACTIVED to Close");
        closeClientWindow();
        safeCloseClient();
    }
}

void KWindowCommunicatorClient::raiseAbove(WId host)
{
    // A window manager can focus the host without raising it, so the order alone says too little.
    if (desktop::isDirectlyAbove(m_clientWId, host) && desktop::activeWindow() == m_clientWId)
        return;
    desktop::placeAbove(m_clientWId, host);
    // Tied to this object, so the delayed focus request lapses if the object is deleted within the
    // 100 ms.
    QTimer::singleShot(focusDelayMs, this, &KWindowCommunicatorClient::delaySetFocus);
}

void KWindowCommunicatorClient::delaySetFocus()
{
    if (const int error = desktop::switchToWindow(m_clientWId))
        writeModalLog(QString("Client::delaySetFocus error code:%1").arg(error));
}

void KWindowCommunicatorClient::onWindowClosing()
{
    // Queued, so that the window can settle its result while it handles the close.
    if (!std::exchange(m_bClosing, true)) {
        QMetaObject::invokeMethod(this, &KWindowCommunicatorClient::clientWindowClose,
                                  Qt::QueuedConnection);
    }
}

void KWindowCommunicatorClient::onCheckClientWidgetExist()
{
    if (m_bClosing || desktop::isWindow(m_clientWId))
        return;
    writeModalLog(QString("Client::onCheckModalWidgetExist %1 not a window").arg(m_clientWId));
    notifyServerAndSafeCloseClient({});
}

// Nothing is sent to the handler here, and the window stays open.
void KWindowCommunicatorClient::onTimeoutExitClient()
{
    if (std::exchange(m_bClosing, true))
        return;
    writeModalLog("Client::onTimeoutExitClient");
    deleteLater();
}

void KWindowCommunicatorClient::clientWindowClose()
{
    // Runs from the event loop after the close was handled, so whatever the provider captured must
    // still be valid then. Without a provider the result is a null string.
    const QString result = m_resultProvider ? m_resultProvider() : QString();
    writeModalLog(QString("Client::clientWindowClose %1").arg(result));
    notifyServerAndSafeCloseClient(result);
}

void KWindowCommunicatorClient::clientWindowDestroy()
{
    writeModalLog("Client::clientWindowDestro");
    safeCloseClient();
}

void KWindowCommunicatorClient::closeClientWindow()
{
    if (!m_clientWidget)
        return;
    writeModalLog("Client::closeClientWidge");

    // A dialog may refuse close(); done() then ends it all the same. The close event comes first
    // because it is what gives the window's own caller its result.
    const QPointer<QDialog> dialog = qobject_cast<QDialog *>(m_clientWidget);
    m_clientWidget->close();
    // The QPointer turns null if close() led to the dialog's deletion.
    if (dialog && dialog->isVisible())
        dialog->done(QDialog::Rejected);
}

void KWindowCommunicatorClient::notifyServerAndSafeCloseClient(const QString &result)
{
    writeModalLog(QString("Client::notifyServerAndSafeCloseClient %1").arg(result));
    m_bClosing = true;
    // The call is already posted to the handler's thread when this object goes, and deleting the
    // sender does not withdraw it.
    emit notifyServerToCloseAndExitMsgThread(result);
    deleteLater();
}

void KWindowCommunicatorClient::safeCloseClient()
{
    writeModalLog("Client::safeCloseClient");
    m_bClosing = true;
    emit msgThreadNeedAutoExit();
    deleteLater();
}
