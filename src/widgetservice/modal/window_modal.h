#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>

#include <functional>

class KWindowCommunicatorClient;
class KWindowCommunicatorServer;
class QWidget;

// Makes a window of another process behave as a modal child of one of ours, and the other way
// round. A window has at most one server and one client: starting a second cancels the first.
class KWindowModal : public QObject
{
    Q_OBJECT

public:
    static KWindowModal *instance();

    // Blocks `parent` and sets `socketName`, which the other process needs to join. When its window
    // closes, the receiver's slot gets the result text as one QString. The slot is not called when
    // nobody joins within `timeoutMsec`, the peer dies, or the user presses Escape.
    bool startServer(QWidget *parent, QString &socketName, QObject *receiver,
                     const QString &resultSlot, int timeoutMsec, bool activateAfterPosChanging,
                     bool windowModal);

    // Joins the server `socketName` with `window`. A click on the blocked parent raises the window
    // if `activate` is set and closes it otherwise. The result text is cut at "=" and "&".
    bool startClient(QWidget *window, const QString &socketName,
                     std::function<QString()> resultProvider, int timeoutMsec, bool activate);

signals:
    // The window is no longer blocked. If there was a result, its slot has been called.
    void serverEnded(const QWidget *window);

private:
    KWindowModal() = default;

    QMap<const QWidget *, QPointer<KWindowCommunicatorServer>> m_servers;
    QMap<const QWidget *, QPointer<KWindowCommunicatorClient>> m_clients;
};
