#pragma once

// The notices that the server sends to the process of a proxy.

#include "widgetservice/ipc/close_report.h"
#include "widgetservice/ipc/task_caller.h"

#include <functional>

class KNuvCloudWidgetsIpcTaskCaller_NotifyClientCloseWidget : public KNuvCloudWidgetsIpcTaskCaller
{
public:
    KNuvCloudWidgetsIpcTaskCaller_NotifyClientCloseWidget(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                                          const WidgetProperty &property);
};

// Has the window of `oldProperty` take over the request `newProperty`.
class KNuvCloudWidgetsIpcTaskCaller_NotifyClientActiveWidget : public KNuvCloudWidgetsIpcTaskCaller
{
    Q_OBJECT

public:
    KNuvCloudWidgetsIpcTaskCaller_NotifyClientActiveWidget(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                                           const WidgetProperty &oldProperty,
                                                           const WidgetProperty &newProperty);
    void onResult(bool ok, const QJsonObject &result) override;

signals:
    void sigNotifyClientActiveWidgetResult(bool ok, const WidgetProperty &oldProperty,
                                           const WidgetProperty &newProperty);

private:
    const WidgetProperty m_oldProperty;
    const WidgetProperty m_newProperty;
};

// Has the owner of `showProperty` build the window, unless it can activate `activeProperty`.
class KNuvCloudWidgetsIpcTaskCaller_NotifyClientShowWidget : public KNuvCloudWidgetsIpcTaskCaller
{
    Q_OBJECT

public:
    KNuvCloudWidgetsIpcTaskCaller_NotifyClientShowWidget(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                                         const WidgetProperty &showProperty,
                                                         const WidgetProperty &activeProperty);
    void onResult(bool ok, const QJsonObject &result) override;

signals:
    void sigNotifyClientShowWidgetResult(bool ok, const WidgetProperty &activeProperty,
                                         const WidgetProperty &showProperty);

private:
    const WidgetProperty m_showProperty;
    const WidgetProperty m_activeProperty;
};

// Also carries a report's first leg, from the window's process to the server. Given `answered`,
// it waits for the server's answer for as long as the connection lasts, so that the sender can keep
// the report until the server has taken it.
class KNuvCloudWidgetsIpcTaskCaller_NotifyWidgetCloseResult : public KNuvCloudWidgetsIpcTaskCaller
{
public:
    KNuvCloudWidgetsIpcTaskCaller_NotifyWidgetCloseResult(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                                          const CloseReport &report,
                                                          std::function<void(bool)> answered = {});
    void onResult(bool ok, const QJsonObject &result) override;

private:
    const std::function<void(bool)> m_answered;
};
