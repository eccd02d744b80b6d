/*
 * Ties each task to its IPC handler as its QObject parent, so deleting the handler deletes
 * remaining tasks.
 */
#include "widgetservice/ipc/task_base.h"

#include "widgetservice/ipc/ipc_handler.h"

KNuvCloudWidgetsIpcTaskBase::KNuvCloudWidgetsIpcTaskBase(KNuvCloudWidgetsIpcHandler *ipcHandler)
    : QObject(ipcHandler)
{
}

KNuvCloudWidgetsIpcHandler *KNuvCloudWidgetsIpcTaskBase::ipcHandler() const
{
    return static_cast<KNuvCloudWidgetsIpcHandler *>(parent());
}
