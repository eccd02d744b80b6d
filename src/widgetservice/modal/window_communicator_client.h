#pragma once

#include "widgetservice/modal/modal_message.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The end of a modal connection that owns the modal window: it reports the window's activation and
// closing, and keeps it above the server's blocked parent. It deletes itself.
class KWindowCommunicatorClient : public QObject
{
    Q_OBJECT

public:
    void setActivate(bool activate) { m_bActivate = activate; }
    void startClient(QWidget *window, const QString &socketName, int timeoutMsec,
                     std::function<QString()> resultProvider);
    void cancelClientFromOutside();

signals:
    void sendMsgMap(const ModalMsgMap &map);
    void winIdChanged(WId id);
    void msgThreadNeedAutoExit();
    void notifyServerToCloseAndExitMsgThread(const QString &result);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startHandler(const QString &socketName, int timeoutMsec);

    void handleMsg(const QString &text);
    void raiseAbove(WId host);
    void delaySetFocus();

    void onWindowClosing();
    void onCheckClientWidgetExist();
    void onTimeoutExitClient();

    void clientWindowClose();
    void clientWindowDestroy();
    void closeClientWindow();
    void notifyServerAndSafeCloseClient(const QString &result);
    void safeCloseClient();

    QPointer<QWidget> m_clientWidget;
    WId m_clientWId = 0;
    std::function<QString()> m_resultProvider;
    bool m_bActivate = false;
    bool m_bClosing = false;
};
