/*
 * Blocks the parent window with a KModWidget and keeps a list of the client windows that were
 * announced. A MsgHandlerServer on another thread delivers the clients' messages to handleMsg(),
 * which adds and removes list entries or restacks the modal widget, while activation of the widget
 * or the parent goes out to the clients as WIN_ACTIVED. When a close empties the list,
 * closeServerWithResult() calls the receiver's slot; the endings by timeout or by loss of the
 * modal widget do not call it. Each ending sets m_bClosing, so that later events cannot start
 * another, and schedules deletion.
 */
#include "widgetservice/modal/window_communicator_server.h"

#include "widgetservice/modal/mod_widget.h"
#include "widgetservice/modal/modal_log.h"
#include "widgetservice/modal/msg_handler_server.h"

#include <desktop/foreign_window.h>

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>

#include <algorithm>

KWindowCommunicatorServer::~KWindowCommunicatorServer()
{
    if (m_windowlessEnds > 0) {
        writeModalLog(QString("Server: %1 connections ended with no window of theirs open")
                          .arg(m_windowlessEnds));
    }
}

void KWindowCommunicatorServer::startServer(QWidget *parent, const QString &socketName,
                                            int timeoutMsec, QObject *receiver,
                                            const QString &resultSlot, bool windowModal)
{
    m_parentWidget = parent;
    m_receiver = receiver;
    m_resultSlot = resultSlot;
    m_bWindowModal = windowModal;

    startHandler(socketName, timeoutMsec);
    // No matching removal is needed, as the destructor of QAbstractNativeEventFilter takes the
    // filter out of the application.
    QCoreApplication::instance()->installNativeEventFilter(this);
    // If the parent asks to wait, it stays usable until onClientConnected() creates the widget.
    // Should no client come, none is ever shown.
    if (!waitsForClient())
        ensureModalWidget();

    writeModalLog(
        QString("Server::startServer parentWId:%1 WId:%2 socketName:%3 timeoutMsec:%4 waitLoop:%6")
            .arg(parent->effectiveWinId())
            .arg(m_modalWId)
            .arg(socketName, QString::number(timeoutMsec), "0"));
}

// The receiver gets this result just as it would get one from a client.
void KWindowCommunicatorServer::cancelServerFromOutside(const QString &result)
{
    writeModalLog("Server::cancelServerFromOutside");
    if (!m_bClosing)
        closeServerWithResult(result);
}

void KWindowCommunicatorServer::startHandler(const QString &socketName, int timeoutMsec)
{
    using Server = KWindowCommunicatorServer;
    using Handler = MsgHandlerServer;

    // The handler is not owned here: it runs on its own thread and deletes itself, either after
    // one of the exit signals or when it gives up.
    auto *handler = new Handler(socketName, timeoutMsec);
    connect(this, &Server::sendMsgMap, handler, &Handler::onSendMsgMap);
    connect(this, &Server::modalWIdChanged, handler, &Handler::onServerWIdChange);
    connect(this, &Server::msgThreadNeedAutoExit, handler, &Handler::onMsgThreadNeedAutoExit);
    connect(this, &Server::notifyClientToCloseAndExitMsgThread, handler,
            &Handler::onNotifyClientToCloseAndExitMsgThread);
    connect(handler, &Handler::messageReadSig, this, &Server::handleMsg);
    connect(handler, &Handler::timeoutNeedExitServer, this, &Server::onTimeoutExitServer);
    connect(handler, &Handler::checkModalWidgetExist, this, &Server::onCheckModalWidgetExist);
    connect(handler, &Handler::clientConnected, this, &Server::onClientConnected);
    connect(handler, &Handler::clientDisconnected, this, &Server::onClientDisconnected);
    handler->startOnOwnThread();
}

bool KWindowCommunicatorServer::waitsForClient() const
{
    return m_parentWidget && m_parentWidget->property("showModelAfterClientConnect").toBool();
}

// Called at the start and again for each client that connects, so it does nothing once the widget
// exists. If the parent is gone there is nothing to block, and the server ends with an empty
// result.
void KWindowCommunicatorServer::ensureModalWidget()
{
    if (m_bClosing || m_modalWidget)
        return;
    if (!m_parentWidget)
        return cancelServerFromOutside({});

    auto *widget = new KModWidget(m_parentWidget, m_bWindowModal, m_bActivateAfterPosChanging);
    m_modalWidget = widget;
    connect(widget, &KModWidget::modWidgetActive, this,
            &KWindowCommunicatorServer::onModWidgetActive);
    connect(this, &KWindowCommunicatorServer::exitModWidget, widget, &KModWidget::onExitWidget);

    // The native window is created before the filter is installed, so the filter does not see that
    // change of id, and trackModalWId() has to be called directly.
    m_modalWidget->createWinId();
    trackModalWId();
    m_modalWidget->installEventFilter(this);
    m_modalWidget->show();
    writeModalLog("Server::ensureModalWidget modalWidget->show");
}

void KWindowCommunicatorServer::closeModalWidget()
{
    writeModalLog("Server::closeModalWidget");
    if (!m_modalWidget)
        return;

    writeModalLog("Server::closeModalWidget deal close");
    // Cuts the signals from the widget to this object; the opposite connection, which
    // exitModWidget needs next, stays.
    m_modalWidget->disconnect(this);
    emit exitModWidget();
    // onCheckModalWidgetExist() comes here before m_bClosing is set. With the filter still in
    // place, destroying the widget would be taken for an outside event and end the server from
    // within eventFilter().
    m_modalWidget->removeEventFilter(this);
    m_modalWidget->close();
}

void KWindowCommunicatorServer::trackModalWId()
{
    // A widget that is being destroyed reports 0, but its last message should still name it.
    if (const WId id = m_modalWidget->internalWinId()) {
        m_modalWId = id;
        // The handler keeps its own copy, which it puts into the WIN_CLOSED message that it builds
        // on its thread.
        emit modalWIdChanged(id);
    }
}

bool KWindowCommunicatorServer::eventFilter(QObject *watched, QEvent *event)
{
    if (m_bClosing || watched != m_modalWidget)
        return false;

    if (event->type() == QEvent::WindowActivate) {
        reportActivation();
    } else if (event->type() == QEvent::Destroy) {
        writeModalLog("Server::eventFilter QEvent::Destroy");
        // The widget was destroyed by something other than closeModalWidget(), so the clients are
        // told to close and the receiver hears nothing.
        notifyClientAndSafeCloseServer();
    } else if (event->type() == QEvent::WinIdChange) {
        writeModalLog("Server::eventFilter QEvent::WinIdChange");
        trackModalWId();
    }
    return false;
}

bool KWindowCommunicatorServer::nativeEventFilter(const QByteArray &eventType, void *message,
                                                  long *)
{
    // Qt hands the focus of the blocked parent on to the modal widget, but the window manager may
    // refuse that request, which bears the time of an older event. The parent then keeps the
    // focus, and only the client can still bring itself to the front.
    const desktop::WindowNotice notice = desktop::readWindowNotice(eventType, message);
    // The focus notice has to name the parent's top-level window, since the parent itself may be a
    // child widget. Before the first client connects there is nobody to tell.
    if (notice.kind == desktop::WindowNotice::Focused && !m_bClosing && m_bClientConnected
        && m_modalWidget && m_parentWidget
        && notice.window == m_parentWidget->window()->internalWinId()) {
        reportActivation();
    }
    return false;
}

void KWindowCommunicatorServer::handleMsg(quint64 connection, const QString &text)
{
    if (m_bClosing)
        return;

    const ModalMsgMap message = decodeMsgMap(text);
    const WId client = message.value("wid").toUInt();
    switch (message.value("msgType").toInt()) {
    case CONN_INIT:
        writeModalLog(QString("Server::handleMsg CONN_INIT client:%1").arg(client));
        // One connection may announce several windows, and two connections may announce the same
        // id, so each announcement gets an entry of its own.
        return m_clientWIds.append({connection, client});
    case WIN_CLOSED:
        writeModalLog(QString("Server::handleMsg WIN_CLOSED client:%1").arg(client));
        // A close always counts as a result, even with the field missing, when it is an empty
        // string. WIN_DESTROYED passes nullopt instead and so leaves an earlier result standing.
        return removeClient(connection, client, message.value("result"));
    case WIN_DESTROYED:
        writeModalLog(QString("Server::handleMsg WIN_DESTROYED client:%1").arg(client));
        return removeClient(connection, client, std::nullopt);
    case WIN_ACTIVED:
        return followClient(client);
    }
}

void KWindowCommunicatorServer::removeClient(quint64 connection, WId client,
                                             const std::optional<QString> &result)
{
    // The entry of the connection that speaks comes first, so that the one of another client with
    // the same id stays for that client to take away.
    const auto sameWId = [&](const ClientWId &entry) { return entry.wid == client; };
    // With entries (1, 70) and (2, 70), a close of window 70 on connection 2 removes the second
    // entry. If connection 2 had announced nothing, the search by id alone below would remove the
    // first.
    auto found =
        std::find_if(m_clientWIds.begin(), m_clientWIds.end(), [&](const ClientWId &entry) {
            return sameWId(entry) && entry.connection == connection;
        });
    if (found == m_clientWIds.end())
        found = std::find_if(m_clientWIds.begin(), m_clientWIds.end(), sameWId);
    if (found != m_clientWIds.end())
        m_clientWIds.erase(found);

    // The latest close wins. If one client closes with "a" while another is open, and that other
    // window is then destroyed, the receiver gets "a".
    if (result)
        m_closedResult = result;
    // Also true when nothing matched and the list was empty before, so a close from a client that
    // never announced its window ends the server too.
    if (m_clientWIds.isEmpty())
        closeServerWithResult(m_closedResult.value_or(QString()));
}

void KWindowCommunicatorServer::onClientDisconnected(quint64 connection)
{
    if (m_bClosing)
        return;

    // A client that is gone will not close the windows it announced.
    const int count = m_clientWIds.size();
    m_clientWIds.erase(
        std::remove_if(m_clientWIds.begin(), m_clientWIds.end(),
                       [&](const ClientWId &entry) { return entry.connection == connection; }),
        m_clientWIds.end());
    // A client that closed its windows properly before it hung up arrives here as well, as
    // removeClient() has already taken its entries.
    if (count == m_clientWIds.size()) {
        ++m_windowlessEnds;
        return;
    }
    writeModalLog(QString("Server::onClientDisconnected connection:%1 windows:%2 left:%3")
                      .arg(connection)
                      .arg(count - m_clientWIds.size())
                      .arg(m_clientWIds.size()));

    // With no result the server ends once no socket is left, as when its only client dies.
    if (count > m_clientWIds.size() && m_clientWIds.isEmpty() && m_closedResult)
        closeServerWithResult(*m_closedResult);
}

void KWindowCommunicatorServer::followClient(WId client)
{
    if (!m_modalWidget)
        return;
    desktop::placeBelow(m_modalWId, client);
    if (isModalWindowLogEnabled())
        writeModalLog(QString("Server::activeWidget %1 follow %2").arg(m_modalWId).arg(client));
}

void KWindowCommunicatorServer::reportActivation()
{
    emit sendMsgMap(makeMsgMap(WIN_ACTIVED, m_modalWId));
}

void KWindowCommunicatorServer::onClientConnected()
{
    // Set before the widget is created and shown, because onModWidgetActive() ignores activation
    // until a client is connected.
    m_bClientConnected = true;
    ensureModalWidget();
    // The cast gives null if ensureModalWidget() found no parent and ended the server instead.
    if (auto *widget = qobject_cast<KModWidget *>(m_modalWidget))
        widget->setClientConnected();
}

void KWindowCommunicatorServer::onModWidgetActive()
{
    if (m_bClientConnected)
        reportActivation();
}

void KWindowCommunicatorServer::onCheckModalWidgetExist()
{
    if (m_bClosing || !m_modalWidget || desktop::isWindow(m_modalWId))
        return;
    writeModalLog(QString("Server::onCheckModalWidgetExist %1 not a window").arg(m_modalWId));

    // Qt still counts the widget as modal, and would keep the parent blocked.
    closeModalWidget();
    notifyClientAndSafeCloseServer();
}

// The handler emits this as it gives up, so it needs no exit signal. When the last client dies
// without any result having been stored, the server ends this way.
void KWindowCommunicatorServer::onTimeoutExitServer()
{
    if (std::exchange(m_bClosing, true))
        return;
    writeModalLog("Server::onTimeoutExitServer");
    closeModalWidget();
    deleteLater();
}

void KWindowCommunicatorServer::closeServerWithResult(const QString &result)
{
    // Set first, so that events raised by closing the widget are ignored.
    m_bClosing = true;
    closeModalWidget();
    emit msgThreadNeedAutoExit();
    writeModalLog("Server::notifyClientAndSafeCloseServere !m_bNeedWaittingEventLoop");
    if (m_receiver && !m_resultSlot.isEmpty()) {
        // The slot is looked up by name at run time: m_resultSlot must be the bare name, without
        // parameters or SLOT(), of an invokable method that takes one QString. The queued call
        // runs after this method has returned, and is dropped if the receiver is deleted before
        // then.
        QMetaObject::invokeMethod(m_receiver, m_resultSlot.toLatin1().constData(),
                                  Qt::QueuedConnection, Q_ARG(QString, result));
    }
    deleteLater();
}

void KWindowCommunicatorServer::notifyClientAndSafeCloseServer()
{
    writeModalLog("Server::notifyClientAndSafeCloseServer");
    m_bClosing = true;
    // The handler itself sends the close message to the clients and then stops, so
    // msgThreadNeedAutoExit is not emitted as well.
    emit notifyClientToCloseAndExitMsgThread();
    deleteLater();
}
