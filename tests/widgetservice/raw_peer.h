#pragma once

#include <QJsonObject>
#include <QLocalSocket>

// A client of the widget server that speaks the protocol with none of the module's code.
class RawPeer
{
public:
    RawPeer();

    static QByteArray frame(const QByteArray &message);
    static QByteArray taskFrame(const QString &taskId, const QString &type,
                                const QJsonValue &params);

    // Waits for the next message.
    QJsonObject receive() { return receive(socket); }
    static QJsonObject receive(QLocalSocket &socket);
    static QByteArray resultFrame(const QString &taskId, bool ok);
    // Waits for the claim that a process makes before it carries out a request, and grants it.
    static void grantClaim(QLocalSocket &socket);

    // Sends a task of that type, without its prefix, and returns the result message. Claims of
    // the request that it sends are granted meanwhile.
    QJsonObject call(const QString &type, const QJsonValue &params);
    bool succeeds(const QString &type, const QJsonValue &params);

    QLocalSocket socket;
};
