/*
 * Turns tasks, results and alive reports into text and back. All three share one envelope of task
 * id and type name, and the type alone tells them apart.
 */
#include "widgetservice/ipc/task_message.h"

#include "core/conversions.h"

#include <QMetaEnum>

namespace {

using TaskType = TaskMessage::TaskType;

const QLatin1String taskIdKey("IpcTask_TaskId");
const QLatin1String taskTypeKey("IpcTask_TaskType");
const QLatin1String paramsKey("IpcTask_ParamsObj");
const QLatin1String resultOkKey("IpcTask_ResultOk");
const QLatin1String resultKey("IpcTask_ResultObj");

QString messageText(const QString &taskId, TaskType type, QJsonObject message)
{
    message.insert(taskIdKey, taskId);
    message.insert(taskTypeKey, QLatin1String(QMetaEnum::fromType<TaskType>().valueToKey(type)));
    return QString::fromLatin1(KCloudModuleUtil::jsonObjectToString(message).toUtf8().toBase64());
}

} // namespace

QString TaskMessage::taskText(const QString &taskId, TaskType type, const QJsonValue &params)
{
    return messageText(taskId, type, {{paramsKey, params}});
}

QString TaskMessage::resultText(const QString &taskId, bool ok, const QJsonObject &result)
{
    return messageText(taskId, TaskType::TaskType_InvokeResult,
                       {{resultOkKey, ok}, {resultKey, result}});
}

QString TaskMessage::aliveText(const QString &taskId)
{
    return messageText(taskId, TaskType::TaskType_ReportAlive, {});
}

std::optional<TaskMessage> TaskMessage::parse(const QString &text)
{
    const QJsonObject json = KCloudModuleUtil::stringToJsonObject(
        QString::fromUtf8(QByteArray::fromBase64(text.toUtf8())));
    const QString taskId = json[taskIdKey].toString();
    const int type = QMetaEnum::fromType<TaskType>().keyToValue(
        json[taskTypeKey].toString().toLatin1().constData());
    // An unknown name gives -1 from keyToValue() and fails the lower bound. The claim type needs
    // its own test, because its value, 16, lies beyond the end marker, 15.
    const bool known = (type > TaskType::TaskType_None && type < TaskType::TaskType_Invalid)
        || type == TaskType::TaskType_ClaimShowWidget;
    if (taskId.isEmpty() || !known)
        return std::nullopt;

    // Keys that the message lacks come out as an undefined value, false or an empty object, so a
    // reader has to go by the type before it trusts `ok` or `result`.
    return TaskMessage{taskId, TaskType(type), json[paramsKey], json[resultOkKey].toBool(),
                       json[resultKey].toObject()};
}
