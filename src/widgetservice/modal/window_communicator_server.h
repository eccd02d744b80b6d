#pragma once

#include "widgetservice/modal/modal_message.h"

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

// The end of a modal connection that owns the parent window: it blocks the parent, relays
// activation, and hands on the result of the last client to close. It deletes itself.
class KWindowCommunicatorServer : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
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

    void handleMsg(const QString &text);
    void removeClient(WId client, const QString &result);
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
    QList<WId> m_clientWIds;
    QPointer<QObject> m_receiver;
    QString m_resultSlot;
    bool m_bActivateAfterPosChanging = false;
    bool m_bWindowModal = true;
    bool m_bClientConnected = false;
    bool m_bClosing = false;
};
