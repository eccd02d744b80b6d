#pragma once

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QMap>
#include <QTimer>

namespace syncservice {

// The client's end of a cross-process modal connection, which keeps another process's window
// blocked while a dialog of ours is open. Each message is one line: Base64 of "key=value&...".
class ModalLink : public QObject
{
    Q_OBJECT

public:
    ~ModalLink() override;

    // Keeps trying for as long as a server waits for its first client.
    void open(const QString &name);

    void announceWindow(quint32 windowId);
    void reportActivated();
    // Hands the result to the owner of the blocked window, and ends the connection.
    void close(const QString &result);

signals:
    void opened();
    // The blocked window was clicked.
    void activationRequested();
    // The server is gone or never came. Not emitted after close().
    void lost();

private:
    enum MessageType { WindowClosed = 19, WindowActivated = 24, ConnectionInit = 1000 };

    void tryToConnect();
    void readMessages();
    void sendHeartbeat();
    void send(MessageType type, QMap<QString, QString> entries = {});
    void sendLine(const QString &text);

    QString m_path;
    QLocalSocket m_socket;
    QDeadlineTimer m_connectDeadline;
    QTimer m_heartbeatTimer;
    int m_heartbeatCount = 0;
    quint32 m_windowId = 0;
};

} // namespace syncservice
