#pragma once

// The tasks that a process sends to the server.

#include "widgetservice/ipc/task_caller.h"
#include "widgetservice/widget_def.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// A show request as it waits in the asking process. Only the property travels, and the copy kept
// here still has the pointers of its extension map. The objects that they name may go while the
// request waits, as the parent may; a window built here must not get a pointer to one that has.
struct PendingShow
{
    static constexpr int timeLimitMs = 5000;

    PendingShow() = default;
    PendingShow(QWidget *parent, const QVariantMap &parentProperty, const WidgetProperty &property);

    // With each object that has gone since the request was made read as null.
    QVariantMap liveParentProperty() const;
    WidgetProperty liveProperty() const;

    QPointer<QWidget> parent;
    QVariantMap parentProperty;
    WidgetProperty property;

private:
    QMap<QString, QPointer<QObject>> m_parentPropertyObjects;
    QMap<QString, QPointer<QObject>> m_extMapObjects;
};

// Whether the window is then shown here is for the client to say: another process may have
// claimed the request meanwhile.
class KNuvCloudWidgetsIpcTaskCaller_ShowWidget : public KNuvCloudWidgetsIpcTaskCaller
{
    Q_OBJECT

public:
    KNuvCloudWidgetsIpcTaskCaller_ShowWidget(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                             const PendingShow &request);
    void onResult(bool ok, const QJsonObject &result) override;
    void onTimeout() override;

    // Activates the window that the server's answer names, or builds a new one. False when no
    // window has taken the request.
    static bool showHere(const PendingShow &request, const QJsonObject &answer = {});

signals:
    void sigAnswered(const QString &widgetId, bool ok, const QJsonObject &result);
    void sigNoAnswer(const QString &widgetId);

private:
    const PendingShow m_request;
};

class KNuvCloudWidgetsIpcTaskCaller_CloseWidget : public KNuvCloudWidgetsIpcTaskCaller
{
public:
    KNuvCloudWidgetsIpcTaskCaller_CloseWidget(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                              WidgetTypeDef::Type type);
    // Runs when the task ends, whatever its outcome.
    void setCallback(std::function<void()> done) { m_done = std::move(done); }
    void onResult(bool ok, const QJsonObject &result) override;

private:
    std::function<void()> m_done;
};

class KNuvCloudWidgetsIpcTaskCaller_CloseAllWidget : public KNuvCloudWidgetsIpcTaskCaller
{
public:
    explicit KNuvCloudWidgetsIpcTaskCaller_CloseAllWidget(KNuvCloudWidgetsIpcHandler *ipcHandler);
};

class KNuvCloudWidgetsIpcTaskCaller_RegisterProxyInfo : public KNuvCloudWidgetsIpcTaskCaller
{
    Q_OBJECT

public:
    KNuvCloudWidgetsIpcTaskCaller_RegisterProxyInfo(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                                    const QString &proxyId,
                                                    const CallerType &callerType);
    void onResult(bool ok, const QJsonObject &result) override;

signals:
    void sigProxyRegisterResult(bool ok, const QString &proxyId, const CallerType &callerType);

private:
    const QString m_proxyId;
    const CallerType m_callerType;
};

class KNuvCloudWidgetsIpcTaskCaller_RegisterExistWidgets : public KNuvCloudWidgetsIpcTaskCaller
{
public:
    KNuvCloudWidgetsIpcTaskCaller_RegisterExistWidgets(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                                       const QList<WidgetProperty> &properties);
};

class KNuvCloudWidgetsIpcTaskCaller_UnRegisterWidgetProperty : public KNuvCloudWidgetsIpcTaskCaller
{
public:
    KNuvCloudWidgetsIpcTaskCaller_UnRegisterWidgetProperty(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                                           const WidgetProperty &property);
};

class KNuvCloudWidgetsIpcTaskCaller_GetIsExistWidget : public KNuvCloudWidgetsIpcTaskCaller
{
public:
    // With a widget id, the question is whether that request's window is open.
    KNuvCloudWidgetsIpcTaskCaller_GetIsExistWidget(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                                   WidgetTypeDef::Type type,
                                                   std::function<void(bool)> answer,
                                                   const QString &widgetId = {},
                                                   std::function<void()> unanswered = {});
    void onResult(bool ok, const QJsonObject &result) override;
    // Without `unanswered`, no answer counts as no.
    void onTimeout() override;

private:
    const std::function<void(bool)> m_answer;
    const std::function<void()> m_unanswered;
};
