#include "widgetservice/ipc/notice_callers.h"

using KNuvCloudWidgetsDef::widgetPropertyToJson;

namespace {

constexpr int noticeLimitMs = 2000;

} // namespace

KNuvCloudWidgetsIpcTaskCaller_NotifyClientCloseWidget::
    KNuvCloudWidgetsIpcTaskCaller_NotifyClientCloseWidget(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                                          const WidgetProperty &property)
    : KNuvCloudWidgetsIpcTaskCaller(ipcHandler, TaskType_NotifyClientCloseWidget,
                                    widgetPropertyToJson(property))
{
}

KNuvCloudWidgetsIpcTaskCaller_NotifyClientActiveWidget::
    KNuvCloudWidgetsIpcTaskCaller_NotifyClientActiveWidget(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                                           const WidgetProperty &oldProperty,
                                                           const WidgetProperty &newProperty)
    : KNuvCloudWidgetsIpcTaskCaller(
        ipcHandler, TaskType_NotifyClientActiveWidget,
        QJsonObject{{"newWidgetProperty", widgetPropertyToJson(newProperty)},
                    {"oldWidgetProperty", widgetPropertyToJson(oldProperty)}},
        noticeLimitMs)
    , m_oldProperty(oldProperty)
    , m_newProperty(newProperty)
{
}

void KNuvCloudWidgetsIpcTaskCaller_NotifyClientActiveWidget::onResult(bool ok, const QJsonObject &)
{
    emit sigNotifyClientActiveWidgetResult(ok, m_oldProperty, m_newProperty);
}

KNuvCloudWidgetsIpcTaskCaller_NotifyClientShowWidget::
    KNuvCloudWidgetsIpcTaskCaller_NotifyClientShowWidget(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                                         const WidgetProperty &showProperty,
                                                         const WidgetProperty &activeProperty)
    : KNuvCloudWidgetsIpcTaskCaller(
        ipcHandler, TaskType_NotifyClientShowWidget,
        QJsonObject{{"showWidgetProperty", widgetPropertyToJson(showProperty)},
                    {"activeWidgetProperty", widgetPropertyToJson(activeProperty)}},
        noticeLimitMs)
    , m_showProperty(showProperty)
    , m_activeProperty(activeProperty)
{
}

void KNuvCloudWidgetsIpcTaskCaller_NotifyClientShowWidget::onResult(bool ok, const QJsonObject &)
{
    emit sigNotifyClientShowWidgetResult(ok, m_activeProperty, m_showProperty);
}

KNuvCloudWidgetsIpcTaskCaller_NotifyWidgetCloseResult::
    KNuvCloudWidgetsIpcTaskCaller_NotifyWidgetCloseResult(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                                          const CloseReport &report,
                                                          std::function<void(bool)> answered)
    : KNuvCloudWidgetsIpcTaskCaller(ipcHandler, TaskType_NotifyWidgetCloseResult, report.toJson(),
                                    answered ? noTimeLimit : 0)
    , m_answered(std::move(answered))
{
}

void KNuvCloudWidgetsIpcTaskCaller_NotifyWidgetCloseResult::onResult(bool ok, const QJsonObject &)
{
    if (m_answered)
        m_answered(ok);
}
