#pragma once

// What a process does with the server's notices about its windows and proxies.

#include "widgetservice/ipc/task_msg_handler.h"

KNUV_DECLARE_MSG_HANDLER(KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientCloseWidget);
KNUV_DECLARE_MSG_HANDLER(KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientActiveWidget);
KNUV_DECLARE_MSG_HANDLER(KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientShowWidget);
// In the server this also passes a client's report on to the process of its proxy.
KNUV_DECLARE_MSG_HANDLER(KNuvCloudWidgetsIpcTaskMsgHandler_NotifyWidgetCloseResult);
