#pragma once

#include "widgetservice/ipc/task_base.h"

#include <QJsonObject>

// The receiving side of one task. It answers exactly once, and is then deleted.
class KNuvCloudWidgetsIpcTaskMsgHandler : public KNuvCloudWidgetsIpcTaskBase
{
public:
    struct Origin
    {
        KNuvCloudWidgetsIpcHandler *ipcHandler;
        qint64 socketId;
        QString taskId;
    };

    explicit KNuvCloudWidgetsIpcTaskMsgHandler(const Origin &origin);

    virtual void handle(const QJsonValue &params) = 0;

protected:
    qint64 socketId() const { return m_socketId; }

    void replyResult(bool ok, const QJsonObject &result = {});
    // Keeps the sender waiting for one more of its time limits.
    void reportAlive();

private:
    const qint64 m_socketId;
    const QString m_taskId;
};

// Declares the handler of a task that is answered within handle(), and so has no state. A class
// name cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define KNUV_DECLARE_MSG_HANDLER(Class) \
    class Class : public KNuvCloudWidgetsIpcTaskMsgHandler \
    { \
    public: \
        using KNuvCloudWidgetsIpcTaskMsgHandler::KNuvCloudWidgetsIpcTaskMsgHandler; \
        void handle(const QJsonValue &params) override; \
    }
// NOLINTEND(bugprone-macro-parentheses)
