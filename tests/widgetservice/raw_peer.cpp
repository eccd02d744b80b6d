/*
 * Speaks the wire format by hand, so that the tests do not check the module against itself. A
 * message is JSON, put in base64 twice and written as a QDataStream byte array; receive() undoes
 * these steps in reverse. call() sends one task and plays the client until a message other than a
 * claim or an alive report comes.
 */
#include "raw_peer.h"

#include "support/fixture.h"
#include "support/widget_server.h"

#include <QDataStream>
#include <QJsonDocument>

RawPeer::RawPeer()
{
    socket.connectToServer(widgetServer::socketPath());
    EXPECT_TRUE(socket.waitForConnected());
}

QByteArray RawPeer::frame(const QByteArray &message)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_6);
    // The stream writes a four-byte big-endian length first: the message "WzFd" becomes
    // "V3pGZA==", preceded by 00 00 00 08.
    stream << message.toBase64();
    return bytes;
}

QByteArray RawPeer::taskFrame(const QString &taskId, const QString &type, const QJsonValue &params)
{
    const QJsonObject task{
        {"IpcTask_TaskId", taskId}, {"IpcTask_TaskType", type}, {"IpcTask_ParamsObj", params}};
    return frame(QJsonDocument(task).toJson(QJsonDocument::Compact).toBase64());
}

QByteArray RawPeer::resultFrame(const QString &taskId, bool ok)
{
    const QJsonObject result{{"IpcTask_TaskId", taskId},
                             {"IpcTask_TaskType", "TaskType_InvokeResult"},
                             {"IpcTask_ResultOk", ok},
                             {"IpcTask_ResultObj", QJsonObject()}};
    return frame(QJsonDocument(result).toJson(QJsonDocument::Compact).toBase64());
}

void RawPeer::grantClaim(QLocalSocket &socket)
{
    QJsonObject message;
    // A receive() that times out records a failure, which ends this loop; otherwise it would wait
    // for ever.
    while (message["IpcTask_TaskType"] != "TaskType_ClaimShowWidget"
           && !testing::Test::HasFailure())
        message = receive(socket);
    socket.write(resultFrame(message["IpcTask_TaskId"].toString(), true));
}

QJsonObject RawPeer::receive(QLocalSocket &socket)
{
    QByteArray body;
    EXPECT_TRUE(waitUntil([&] {
        QDataStream stream(&socket);
        // An incomplete frame is rolled back into the socket, and the next try reads it again from
        // its start.
        stream.startTransaction();
        stream >> body;
        return stream.commitTransaction();
    }));
    return json(QByteArray::fromBase64(QByteArray::fromBase64(body)));
}

QJsonObject RawPeer::call(const QString &type, const QJsonValue &params)
{
    socket.write(taskFrame("task", "TaskType_" + type, params));
    // The id is not compared, so a message left unread from before would be returned as this
    // task's result.
    QJsonObject message = receive();
    while (message["IpcTask_TaskType"] == "TaskType_ReportAlive"
           || message["IpcTask_TaskType"] == "TaskType_ClaimShowWidget") {
        if (message["IpcTask_TaskType"] == "TaskType_ClaimShowWidget")
            socket.write(resultFrame(message["IpcTask_TaskId"].toString(), true));
        message = receive();
    }
    return message;
}

bool RawPeer::succeeds(const QString &type, const QJsonValue &params)
{
    return call(type, params)["IpcTask_ResultOk"].toBool();
}
