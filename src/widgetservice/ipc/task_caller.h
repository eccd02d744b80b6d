#pragma once

#include "widgetservice/ipc/task_base.h"

#include <QJsonObject>

// The sending side of one task. From sendTask() on it looks after itself: it gets its result or a
// failure at its time limit, whichever comes first, and is then deleted.
class KNuvCloudWidgetsIpcTaskCaller : public KNuvCloudWidgetsIpcTaskBase
{
    Q_OBJECT

public:
    // A task that waits for its result as long as its connection lasts.
    static constexpr int noTimeLimit = -1;

    // False for the socket id 0; the caller is then deleted without a result.
    bool sendTask(qint64 socketId);

    // Forgets the task without a result, for one whose connection has gone.
    void cancel();

    // With 0 the task fails at the checker's next pass, usually before its result can arrive.
    int timeoutMs() const { return m_timeoutMs; }
    virtual void onResult(bool ok, const QJsonObject &result);
    // No result came within the time limit; unless overridden, a failed result.
    virtual void onTimeout();

protected:
    KNuvCloudWidgetsIpcTaskCaller(KNuvCloudWidgetsIpcHandler *ipcHandler, TaskType taskType,
                                  const QJsonValue &params, int timeoutMs = 0);

private:
    QString buildTaskMessage() const;

    const QString m_taskId;
    const TaskType m_taskType;
    const QJsonValue m_params;
    const int m_timeoutMs;
};
