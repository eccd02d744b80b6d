#pragma once

#include "widgetservice/ipc/object_base.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

// The listening endpoint. Listening replaces the key's socket file, unless a server answers on it,
// and stopping removes it, whoever owns it by then: both are only for the process that holds the
// election for that key.
class KNuvCloudIpcServerBase : public KNuvCloudIpcObjectBase
{
    Q_OBJECT

public:
    explicit KNuvCloudIpcServerBase(KNuvCloudMsgHelper *msgHelper);
    ~KNuvCloudIpcServerBase() override;

    bool startListening(const QString &serverKey);
    void stopListening() { m_server.close(); }
    bool isListening() const { return m_server.isListening(); }
    void disconnectClients();

protected:
    void onMessage(qint64, const QString &) override {}
    // The client's socket id, which is no longer registered by now.
    virtual void onClientGone(qint64 /*socketId*/) {}

private:
    static bool isAnswered(const QString &path);
    void onNewConnection();
    void onClientDisconnected(QLocalSocket *socket);
    void onReadyRead(QLocalSocket *socket);
    void onClientError(QLocalSocket::LocalSocketError error);
    void onClientStateChanged(QLocalSocket::LocalSocketState state);

    QString m_serverKey;
    QLocalServer m_server;
    QList<QPointer<QLocalSocket>> m_clients;
};
