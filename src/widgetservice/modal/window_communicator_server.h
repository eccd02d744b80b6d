#pragma once

#include "widgetservice/modal/modal_message.h"

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

#include <optional>

// The end of a modal connection that owns the parent window: it blocks the parent, relays
// activation, and hands on the result of the last client to close. It deletes itself.
class KWindowCommunicatorServer : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    ~KWindowCommunicatorServer() override;

    void setActivateAfterPosChanging(bool activate) { m_bActivateAfterPosChanging = activate; }
    void startServer(QWidget *parent, const QString &socketName, int timeoutMsec, QObject *receiver,
                     const QString &resultSlot, bool windowModal);
    void cancelServerFromOutside(const QString &result);

signals:
    void sendMsgMap(const ModalMsgMap &map);
    void modalWIdChanged(WId id);
    void msgThreadNeedAutoExit();
    void notifyClientToCloseAndExitMsgThread();
    void exitModWidget();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

private:
    void startHandler(const QString &socketName, int timeoutMsec);
    bool waitsForClient() const;
    void ensureModalWidget();
    void closeModalWidget();
    void trackModalWId();

    void handleMsg(quint64 connection, const QString &text);
    void removeClient(quint64 connection, WId client, const std::optional<QString> &result);
    void onClientDisconnected(quint64 connection);
    void followClient(WId client);
    void reportActivation();

    void onClientConnected();
    void onModWidgetActive();
    void onCheckModalWidgetExist();
    void onTimeoutExitServer();

    void closeServerWithResult(const QString &result);
    void notifyClientAndSafeCloseServer();

    QPointer<QWidget> m_parentWidget;
    QPointer<QWidget> m_modalWidget; // Its last events arrive when it is a KModWidget no more.
    WId m_modalWId = 0;
    // The windows announced, in order, each with the connection that announced it.
    struct ClientWId
    {
        quint64 connection;
        WId wid;
    };
    QList<ClientWId> m_clientWIds;
    // The result of a client that closed while others were still open. It is handed on when the
    // rest go without one.
    std::optional<QString> m_closedResult;
    QPointer<QObject> m_receiver;
    QString m_resultSlot;
    bool m_bActivateAfterPosChanging = false;
    bool m_bWindowModal = true;
    bool m_bClientConnected = false;
    bool m_bClosing = false;
    // Connections that ended with no window of theirs open: any peer can make them, so they
    // are told as one count when the server ends rather than a line each.
    int m_windowlessEnds = 0;
};
