#pragma once

#include "widgetservice/ipc/ipc_handler.h"
#include "widgetservice/ipc/server_base.h"

// The widget service's listening endpoint. Every process has one; only the elected one listens.
class KNuvCloudWidgetsIpcServer : public KNuvCloudIpcServerBase
{
public:
    using KNuvCloudIpcServerBase::KNuvCloudIpcServerBase;

protected:
    void onMessage(qint64 socketId, const QString &message) override
    {
        m_handler.postMsg(socketId, message);
    }

    // After the messages that came before the end of the connection.
    void onClientGone(qint64 socketId) override
    {
        QMetaObject::invokeMethod(
            &m_handler, [this, socketId] { m_handler.forgetConnection(socketId); },
            Qt::QueuedConnection);
    }

private:
    KNuvCloudWidgetsIpcHandler m_handler{msgHelper(), this};
};
