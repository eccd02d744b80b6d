/*
 * Blocks the caller for up to waitMs, or twice that with Terminate.
 */
#include "share/procedures/thread_stop.h"

#include <QThread>

void stopAndDeleteThread(QThread *thread, int waitMs, LateThread whenLate)
{
    // Connected before quit(), so a thread that outlasts the waits still gets deleted.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->quit();
    bool hasEnded = thread->wait(waitMs);
    if (!hasEnded && whenLate == LateThread::Terminate) {
        thread->terminate();
        hasEnded = thread->wait(waitMs);
    }
    if (hasEnded)
        delete thread;
}
