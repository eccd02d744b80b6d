#pragma once

#include "widgetservice/ipc/ipc_handler.h"
#include "widgetservice/ipc/task_msg_handler.h"
#include "widgetservice/widget_rules.h"

#include <optional>

// The server's routing of one show request. It tries, waiting for each answer in turn:
//   1. to activate the same window where it is open and may not be closed;
//   2. to activate it in a process that ranks at least as high as the requester;
//   3. to have a process that ranks higher build it.
// The last two need the requester's policy to allow them. When none works it answers false, and
// the requester shows the window itself.
class KNuvCloudWidgetsIpcTaskMsgHandler_ShowWidget : public KNuvCloudWidgetsIpcTaskMsgHandler
{
public:
    using KNuvCloudWidgetsIpcTaskMsgHandler::KNuvCloudWidgetsIpcTaskMsgHandler;

    void handle(const QJsonValue &params) override;

private:
    struct ShowCandidate
    {
        bool isCaller;
        ProxyProperty proxy;
        CallerTypeWidgetPolicy policy;
    };

    void collectSameWidgets();
    CallerTypeWidgetPolicy policyOf(const ProxyProperty &proxy) const;
    // Those of the proxies that can take a request, the best one last.
    QList<ShowCandidate> rankCandidates(const QStringList &proxyIds) const;

    void processShowWidget();
    void showWidgetByPolicy();
    void showWidgetInCallerProcess();
    void replyShowInCaller(const std::optional<WidgetProperty> &found);
    void closeSameWidgets();

    // These say whether they sent a notice, whose result then continues the routing.
    bool activeNextUncloseableWidget();
    bool activeNextCandidate();
    bool showInNextCandidate();

    void sendActiveNotice(const WidgetProperty &widget);
    void onNoticeResult(bool ok, const WidgetProperty &removed, const WidgetProperty &added);
    WidgetProperty requestOwnedBy(const QString &proxyId) const;

    WidgetProperty m_request;
    CallerTypeWidgetPolicy m_callerPolicy;
    CallerTypePolicies m_policies;
    QMap<QString, ProxyProperty> m_proxySnapshot;
    // The open windows that are the same as the requested one and have not been tried.
    QList<WidgetProperty> m_uncloseableWidgets;
    QList<WidgetProperty> m_closeableWidgets;
    QList<ShowCandidate> m_activateCandidates;
    QList<ShowCandidate> m_outerCandidates;
};
