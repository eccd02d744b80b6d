#pragma once

#include <QObject>

class KNuvCloudWidgetsIpcHandler;

// The base of both sides of a task: the caller that sends it and the handler that answers it.
// Either is a child of the IPC handler through which it talks.
class KNuvCloudWidgetsIpcTaskBase : public QObject
{
    Q_OBJECT

public:
    // The names travel, not the numbers.
    enum TaskType : int {
        TaskType_None = 0,
        TaskType_InvokeResult,
        TaskType_ReportAlive,
        TaskType_ShowWidget,
        TaskType_CloseWidget,
        TaskType_CloseAllWidget,
        TaskType_RegisterProxyProperty,
        TaskType_RegisterExistWidgets,
        TaskType_UnRegisterWidgetProperty,
        TaskType_NotifyClientCloseWidget,
        TaskType_NotifyClientActiveWidget,
        TaskType_NotifyClientShowWidget,
        TaskType_NotifyWidgetCloseResult,
        TaskType_ChangeWidgetCloseAble,
        TaskType_GetIsExistWidget,
        TaskType_Invalid,
        // Asks the requester whether a request that the server passed on may still be carried out.
        // After the end marker, so that the values that peers know keep their numbers.
        TaskType_ClaimShowWidget,
    };
    Q_ENUM(TaskType)

protected:
    explicit KNuvCloudWidgetsIpcTaskBase(KNuvCloudWidgetsIpcHandler *ipcHandler);

    KNuvCloudWidgetsIpcHandler *ipcHandler() const;
};
