#include "widgetservice/modal/msg_handler.h"

#include "widgetservice/modal/mod_thread.h"

#include <pelo/profile.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTimer>
#include <qwindowdefs.h>

MsgHandler::MsgHandler(const QString &socketName, int timeoutMsec)
    : m_socketName(socketName)
    , m_timeoutMsec(timeoutMsec)
{
    qRegisterMetaType<ModalMsgMap>("ModalMsgMap");
    qRegisterMetaType<WId>("WId");
}

MsgHandler::~MsgHandler()
{
    thread()->quit();
}

void MsgHandler::startOnOwnThread()
{
    auto *worker = new KModQThread;
    moveToThread(worker);

    // Posted before the thread runs, so that it precedes whatever the communicator sends next.
    QMetaObject::invokeMethod(this, &MsgHandler::start, Qt::QueuedConnection);

    // In this order: the handler first works off its queue, a close message perhaps, then ends.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MsgHandler::finishAndDelete);
    connect(qApp, &QCoreApplication::aboutToQuit, worker, [worker] { worker->wait(); });
    worker->start();
}

void MsgHandler::finishAndDelete()
{
    if (std::exchange(m_bExiting, true))
        return;
    for (QTimer *timer : findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        timer->stop();
    finish();
    deleteLater();
}

QString MsgHandler::socketPath() const
{
    return pelo::profile::runtimePath(m_socketName);
}

QTimer *MsgHandler::createTimer(int intervalMs)
{
    auto *timer = new QTimer(this);
    timer->setInterval(intervalMs);
    return timer;
}

void MsgHandler::sendToSocket(QLocalSocket *socket, const QString &text, int waitMs)
{
    if (socket->state() != QLocalSocket::ConnectedState)
        return;

    socket->write(encodeLine(text));
    socket->flush();
    while (waitMs > 0 && socket->bytesToWrite() > 0 && socket->waitForBytesWritten(waitMs)) {}
}
