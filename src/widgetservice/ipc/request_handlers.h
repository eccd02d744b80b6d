#pragma once

// The server's side of the tasks that keep and read its registry.

#include "widgetservice/ipc/task_msg_handler.h"

KNUV_DECLARE_MSG_HANDLER(KNuvCloudWidgetsIpcTaskMsgHandler_RegisterProxyInfo);
KNUV_DECLARE_MSG_HANDLER(KNuvCloudWidgetsIpcTaskMsgHandler_RegisterExistWidgets);
KNUV_DECLARE_MSG_HANDLER(KNuvCloudWidgetsIpcTaskMsgHandler_UnRegisterWidgetProperty);
KNUV_DECLARE_MSG_HANDLER(KNuvCloudWidgetsIpcTaskMsgHandler_CloseWidget);
KNUV_DECLARE_MSG_HANDLER(KNuvCloudWidgetsIpcTaskMsgHandler_CloseAllWidget);
KNUV_DECLARE_MSG_HANDLER(KNuvCloudWidgetsIpcTaskMsgHandler_GetIsExistWidget);
// The module never sends this task, but answers a peer that does.
KNUV_DECLARE_MSG_HANDLER(KNuvCloudWidgetsIpcTaskMsgHandler_ChangeWidgetCloseAble);
