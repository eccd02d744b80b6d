#pragma once

#include "widgetservice/modal/modal_message.h"

#include <QObject>

class QLocalSocket;
class QTimer;

// The socket side of one end of a modal connection. It lives on a thread of its own, so heartbeats
// go on while the GUI thread is busy, and it deletes itself and ends that thread when it is done.
class MsgHandler : public QObject
{
    Q_OBJECT

public:
    ~MsgHandler() override;

    void startOnOwnThread();

protected:
    static constexpr int checkWidgetIntervalMs = 10000;
    static constexpr int closeMessageWaitMs = 10000;

    MsgHandler(const QString &socketName, int timeoutMsec);

    virtual void start() = 0;
    virtual void finish() = 0;

    bool isExiting() const { return m_bExiting; }
    void finishAndDelete();

    QString socketPath() const;
    QTimer *createTimer(int intervalMs);

    static void sendToSocket(QLocalSocket *socket, const QString &text, int waitMs = 0);

    const QString m_socketName;
    const int m_timeoutMsec;

private:
    bool m_bExiting = false;
};
