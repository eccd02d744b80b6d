#pragma once

#include <QObject>

class KNuvCloudMsgHelper;
class QLocalSocket;

// What the listening and the connecting endpoint share: turning a socket's bytes into messages.
class KNuvCloudIpcObjectBase : public QObject
{
    Q_OBJECT

public:
    explicit KNuvCloudIpcObjectBase(KNuvCloudMsgHelper *msgHelper);

protected:
    // Called inside the socket's signal, for each message that is not empty.
    virtual void onMessage(qint64 socketId, const QString &message) = 0;

    KNuvCloudMsgHelper *msgHelper() const { return m_msgHelper; }
    // Ends the connection at a frame that is too large.
    void deliverMessages(QLocalSocket *socket, const QString &function);

    // Where the server of that key listens: in a directory private to this user and profile.
    static QString socketPath(const QString &serverKey);
    // `function` is "Class::function".
    static void debugLog(const QString &function, const QString &message);

private:
    KNuvCloudMsgHelper *const m_msgHelper;
};
