#include "widgetservice/ipc/time_limited_task_checker.h"

#include <QDeadlineTimer>

namespace {

// A steady clock, so that setting the time of day moves no deadline.
qint64 nowMs()
{
    return QDeadlineTimer::current(Qt::PreciseTimer).deadline();
}

} // namespace

KTimeLimitedTaskChecker::KTimeLimitedTaskChecker()
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { checkTasks(); });
}

KTimeLimitedTaskChecker::~KTimeLimitedTaskChecker() = default;

void KTimeLimitedTaskChecker::addTask(const QString &taskId, int limitMs, QObject *task)
{
    if (!task || taskId.isEmpty())
        return;

    QMutexLocker locker(&m_mutex);
    m_tasks.insert(taskId, task);
    if (limitMs < 0)
        return;
    const qint64 deadline = nowMs() + limitMs;
    m_deadlines[deadline].append(taskId);
    // A deadline before the one that the timer waits for would otherwise wait with it.
    const bool sooner = !m_timer.isActive() || deadline < m_timerDeadline;
    locker.unlock();

    if (sooner)
        checkTasks();
}

QObject *KTimeLimitedTaskChecker::getTask(const QString &taskId, bool take)
{
    const QMutexLocker locker(&m_mutex);
    return take ? m_tasks.take(taskId) : m_tasks.value(taskId);
}

void KTimeLimitedTaskChecker::extendTask(const QString &taskId, int extensionMs)
{
    const QMutexLocker locker(&m_mutex);
    if (!taskId.isEmpty())
        m_extensions.insert(taskId, extensionMs);
}

void KTimeLimitedTaskChecker::checkTasks()
{
    const qint64 now = nowMs();
    const QMutexLocker locker(&m_mutex);
    while (!m_deadlines.isEmpty()) {
        const qint64 deadline = m_deadlines.firstKey();
        if (deadline > now) {
            m_timerDeadline = deadline;
            return m_timer.start(int(deadline - now));
        }

        for (const QString &taskId : m_deadlines.take(deadline)) {
            const int extensionMs = m_extensions.take(taskId);
            if (extensionMs > 0)
                m_deadlines[now + extensionMs].append(taskId);
            else if (extensionMs == 0)
                expire(taskId);
        }
    }
}

// The call is queued so that it runs without the lock and may use the checker.
void KTimeLimitedTaskChecker::expire(const QString &taskId)
{
    QMetaObject::invokeMethod(
        &m_timer, [this, task = m_tasks.take(taskId)] { onTaskTimeout(task); },
        Qt::QueuedConnection);
}
