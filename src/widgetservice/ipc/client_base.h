#pragma once

#include "widgetservice/ipc/object_base.h"

#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

// The connecting endpoint. An attempt that fails emits nothing; retrying is up to the owner.
class KNuvCloudIpcClientBase : public KNuvCloudIpcObjectBase
{
    Q_OBJECT

public:
    explicit KNuvCloudIpcClientBase(KNuvCloudMsgHelper *msgHelper);
    ~KNuvCloudIpcClientBase() override;

    // A delay that is already running stands, and ends in an attempt with the new key.
    void connectToServer(int delayMs, const QString &serverKey);
    void retryConnectToServer();

    bool isConnected() const { return m_connected; }
    bool isAppAboutToQuit() const { return m_aboutToQuit; }
    qint64 socketId() const;

signals:
    void sigConnected();
    void sigDisconnected();

protected:
    void onMessage(qint64, const QString &) override {}

private:
    void onDelayConnectTimeout();
    void onConnected();
    void onDisconnected();
    void onAppAboutToQuit();
    void onReadyRead();
    void onError(QLocalSocket::LocalSocketError error);
    void discardSocket();

    bool m_connected = false;
    bool m_aboutToQuit = false;
    QString m_serverKey;
    QTimer m_delayTimer;
    QPointer<QLocalSocket> m_socket;
};
