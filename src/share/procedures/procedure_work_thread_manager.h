#pragma once

#include "share/procedures/thread_stop.h"

#include <QPointer>
#include <QThread>
#include <QTimer>

class KNuvShareProcedureBase;

// Owns the one worker thread that procedures share. The thread starts on demand, and ends after a
// long idle time or with the application. The manager itself is for the GUI thread.
class KNuvShareProcedureWorkThreadManager : public QObject
{
    Q_OBJECT

public:
    static KNuvShareProcedureWorkThreadManager *instance();
    ~KNuvShareProcedureWorkThreadManager() override;

    // Starts the procedure on the shared thread and deletes it there after its result. False,
    // leaving it alone, when that thread is switched off or the application has quit.
    bool postProcedure(KNuvShareProcedureBase *procedure);

private slots:
    void onAppQuit();
    void onNoWorkReceivedTimerTimeout();

private:
    KNuvShareProcedureWorkThreadManager();

    static void beforeApplicationIsDestroyed();
    void release(const QPointer<QObject> &procedure);
    void stopWorkerThread(LateThread whenLate);

    bool m_enabled;
    int m_waitThreadExitTime;
    QThread *m_workerThread = nullptr;
    QTimer m_idleTimer;
    QList<QPointer<QObject>> m_running;
};
