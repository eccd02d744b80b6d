#pragma once

#include "widgetservice/ipc/task_base.h"

#include <QJsonObject>

#include <optional>

// A task, its result or an alive report. The text form is the base64 of compact JSON; the frame
// encodes that once more, and peers expect both layers.
struct TaskMessage
{
    using TaskType = KNuvCloudWidgetsIpcTaskBase::TaskType;

    static QString taskText(const QString &taskId, TaskType type, const QJsonValue &params);
    static QString resultText(const QString &taskId, bool ok, const QJsonObject &result);
    static QString aliveText(const QString &taskId);
    // Nothing for a text without a task id or a known type.
    static std::optional<TaskMessage> parse(const QString &text);

    // The keys of a show request's result that name a window of the requester's own to activate.
    static constexpr char activePreferentialKey[] = "IpcTask_Result_ActiveWidgetPreferential";
    static constexpr char activePropertyKey[] = "IpcTask_Result_ActiveWidgetProperty";

    QString taskId;
    TaskType type;
    QJsonValue params;
    bool ok;
    QJsonObject result;
};
