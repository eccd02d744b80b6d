#pragma once

#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QTimer>

// Keeps task objects by id, and tells its subclass when one's deadline has passed. One timer serves
// them all, set for the earliest deadline: a task added with an earlier one sets it anew. Tasks are
// added on the checker's own thread; the other operations work from any.
class KTimeLimitedTaskChecker
{
public:
    KTimeLimitedTaskChecker();
    virtual ~KTimeLimitedTaskChecker();

    // A negative limit means no deadline.
    void addTask(const QString &taskId, int limitMs, QObject *task);
    QObject *getTask(const QString &taskId, bool take);
    // When the task's deadline comes, it gets one more that far away; or none, if negative.
    void extendTask(const QString &taskId, int extensionMs);

protected:
    // Called from the event loop; with null for a task that was taken or destroyed.
    virtual void onTaskTimeout(QObject *task) = 0;

    // No deadline passes until the next task is added.
    void stopChecking() { m_timer.stop(); }

private:
    void checkTasks();
    void expire(const QString &taskId);

    QTimer m_timer;
    QMutex m_mutex;
    QMap<QString, int> m_extensions;
    QMap<QString, QPointer<QObject>> m_tasks;
    QMap<qint64, QStringList> m_deadlines;
    // What the running timer waits for.
    qint64 m_timerDeadline = 0;
};
