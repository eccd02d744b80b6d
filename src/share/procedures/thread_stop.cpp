#include "share/procedures/thread_stop.h"

#include <QThread>

void stopAndDeleteThread(QThread *thread, int waitMs)
{
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->quit();
    if (!thread->wait(waitMs)) {
        thread->terminate();
        if (!thread->wait(waitMs))
            return;
    }
    delete thread;
}
