/*
 * Keeps one worker thread alive across procedures instead of starting a thread for each.
 * postProcedure creates the thread when needed, moves the procedure there and lists it in
 * m_running; release() takes it off the list after its result and starts the idle timer once the
 * list is empty. The idle timer and the application's end both lead to stopWorkerThread. The
 * members have no lock: results are queued back, so that release() runs on the manager's own
 * thread.
 */
#include "share/procedures/procedure_work_thread_manager.h"

#include "core/remote_config.h"
#include "share/procedures/procedure_base.h"

#include <QCoreApplication>

using namespace KCloudModuleUtil;

namespace {

constexpr int workThreadProject = 57542;
constexpr int defaultExitWaitMs = 500;
constexpr int defaultIdleLimitMs = 30 * 60 * 1000;

} // namespace

KNuvShareProcedureWorkThreadManager *KNuvShareProcedureWorkThreadManager::instance()
{
    static KNuvShareProcedureWorkThreadManager manager;
    return &manager;
}

// The configuration is read once, here; a change to it later has no effect on this manager.
KNuvShareProcedureWorkThreadManager::KNuvShareProcedureWorkThreadManager()
    : m_enabled(fpccombBoolValue(workThreadProject, "enable", true))
    , m_waitThreadExitTime(
          fpccombIntValue(workThreadProject, "waitThreadExitTime", defaultExitWaitMs))
{
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(
        fpccombIntValue(workThreadProject, "timeoutNoWorkReceived", defaultIdleLimitMs));
    m_idleTimer.callOnTimeout(this,
                              &KNuvShareProcedureWorkThreadManager::onNoWorkReceivedTimerTimeout);

    if (const QCoreApplication *application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this,
                &KNuvShareProcedureWorkThreadManager::onAppQuit);
    }
    // A host that never ran the main event loop ends without aboutToQuit.
    qAddPostRoutine(beforeApplicationIsDestroyed);
}

KNuvShareProcedureWorkThreadManager::~KNuvShareProcedureWorkThreadManager()
{
    // Otherwise Qt could still call the routine, which would use the destroyed manager.
    qRemovePostRoutine(beforeApplicationIsDestroyed);
    stopWorkerThread(LateThread::Terminate);
}

void KNuvShareProcedureWorkThreadManager::beforeApplicationIsDestroyed()
{
    instance()->onAppQuit();
}

bool KNuvShareProcedureWorkThreadManager::postProcedure(KNuvShareProcedureBase *procedure)
{
    if (!m_enabled || !procedure)
        return false;
    if (!m_workerThread) {
        m_workerThread = new QThread;
        m_workerThread->start();
    }
    // Stopped before the procedure is handed over, so that the thread cannot be ended as idle
    // underneath it.
    m_idleTimer.stop();

    const QPointer<QObject> guard(procedure);
    connect(
        procedure, &KNuvShareProcedureBase::sig_procedureFinished, this,
        [this, guard] { release(guard); }, Qt::QueuedConnection);
    // An unfinished procedure goes with its thread, and on it: only there can its timers stop.
    connect(m_workerThread, &QThread::finished, procedure, &QObject::deleteLater);
    m_running << guard;
    procedure->moveToThread(m_workerThread);
    // This becomes a queued call only because the procedure has already moved; before the move,
    // startRun would run right here.
    QMetaObject::invokeMethod(procedure, &KNuvShareProcedureBase::startRun);
    return true;
}

void KNuvShareProcedureWorkThreadManager::release(const QPointer<QObject> &procedure)
{
    // Finds nothing when stopWorkerThread has cleared the list in the meantime. The procedure then
    // goes with its thread, so the pointer may be null, and the idle timer must not start.
    if (!m_running.removeOne(procedure))
        return;
    procedure->deleteLater();
    if (m_running.isEmpty())
        m_idleTimer.start();
}

void KNuvShareProcedureWorkThreadManager::onAppQuit()
{
    // Keeps a late postProcedure from starting a new thread. Running this twice, from aboutToQuit
    // and the post routine, does no harm, as the second call finds no thread.
    m_enabled = false;
    stopWorkerThread(LateThread::Terminate);
}

void KNuvShareProcedureWorkThreadManager::onNoWorkReceivedTimerTimeout()
{
    // The timer runs only while m_running is empty, so no unfinished procedure is cut off here.
    stopWorkerThread(LateThread::LetEnd);
}

void KNuvShareProcedureWorkThreadManager::stopWorkerThread(LateThread whenLate)
{
    m_idleTimer.stop();
    m_running.clear();
    if (m_workerThread)
        stopAndDeleteThread(std::exchange(m_workerThread, nullptr), m_waitThreadExitTime, whenLate);
}
