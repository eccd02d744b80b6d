#include "widgetservice/ipc/show_widget_handler.h"

#include "core/log.h"
#include "widgetservice/handler_manager.h"
#include "widgetservice/ipc/notice_callers.h"
#include "widgetservice/ipc/task_message.h"

using namespace KNuvCloudWidgetsDef;
using namespace KNuvCloudWidgetsGlobalDef;

using ShowHandler = KNuvCloudWidgetsIpcTaskMsgHandler_ShowWidget;

void ShowHandler::handle(const QJsonValue &params)
{
    m_request = widgetPropertyFromJson(params.toObject());
    if (!isWidgetTypeValid(m_request.WidgetType))
        return replyResult(false);

    collectSameWidgets();
    if (!ipcHandler()->isProxyLive(m_request.CallerId))
        return replyResult(false);

    m_proxySnapshot = ipcHandler()->getProxyPropertyMap();
    m_policies =
        KNuvCloudWidgetsHandlerManager::instance()->getCallerTypePolicies(m_request.WidgetType);
    m_callerPolicy = policyOf(m_proxySnapshot.value(m_request.CallerId));

    QStringList owners;
    for (const WidgetProperty &widget : qAsConst(m_closeableWidgets))
        owners.append(widget.OwnerId);
    m_activateCandidates = rankCandidates(owners);
    m_outerCandidates = rankCandidates(m_proxySnapshot.keys());

    reportAlive();
    processShowWidget();
}

// On the way this forgets the processes that have gone, and closes a window that is meant to be
// the only one of its type but shows something else.
void ShowHandler::collectSameWidgets()
{
    const QList<WidgetProperty> widgets = ipcHandler()->getWidgetPropertyList();
    for (const WidgetProperty &widget : widgets) {
        if (!ipcHandler()->isProxyLive(widget.OwnerId)) {
            ipcHandler()->getProxyPropertyMap().remove(widget.OwnerId);
            ipcHandler()->removeWidget(widget.WidgetId);
            continue;
        }
        if (widget.WidgetType != m_request.WidgetType
            || widget.WidgetIndependenceMode == IndependenceMode_AlwaysNew) {
            continue;
        }
        // A request for a window of its own takes over none.
        if (matchOnFields(widget, m_request)) {
            if (m_request.WidgetIndependenceMode != IndependenceMode_AlwaysNew)
                (widget.closeAble ? m_closeableWidgets : m_uncloseableWidgets).append(widget);
        } else if (widget.closeAble && widget.WidgetIndependenceMode == IndependenceMode_Reuse)
            ipcHandler()->closeWidget(widget);
    }
}

CallerTypeWidgetPolicy ShowHandler::policyOf(const ProxyProperty &proxy) const
{
    return m_policies.value(proxy.callerType.isEmpty() ? "Default" : proxy.callerType);
}

QList<ShowHandler::ShowCandidate> ShowHandler::rankCandidates(const QStringList &proxyIds) const
{
    QList<ShowCandidate> candidates;
    for (const QString &proxyId : proxyIds) {
        const ProxyProperty proxy = m_proxySnapshot.value(proxyId);
        const CallerTypeWidgetPolicy policy = policyOf(proxy);
        if (ipcHandler()->isProxyLive(proxyId) && isWidgetLevelValid(policy.level))
            candidates.append({proxyId == m_request.CallerId, proxy, policy});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto &a, const auto &b) {
        return std::tie(a.policy.level, a.isCaller) < std::tie(b.policy.level, b.isCaller);
    });
    return candidates;
}

void ShowHandler::processShowWidget()
{
    if (activeNextUncloseableWidget())
        return;
    if (m_callerPolicy.allowShowOuterWidget)
        showWidgetByPolicy();
    else
        showWidgetInCallerProcess();
}

void ShowHandler::showWidgetByPolicy()
{
    if (!activeNextCandidate() && !showInNextCandidate())
        replyShowInCaller(std::nullopt);
}

void ShowHandler::showWidgetInCallerProcess()
{
    const int mode = m_request.WidgetIndependenceMode;
    std::optional<WidgetProperty> found;
    for (const WidgetProperty &widget : qAsConst(m_closeableWidgets)) {
        if (widget.OwnerId != m_request.CallerId) {
            ipcHandler()->closeWidget(widget);
            continue;
        }
        found = widget;
        if (mode == IndependenceMode_Reuse || mode == IndependenceMode_ReuseOnEqualFields)
            ipcHandler()->removeWidget(widget.WidgetId);
    }
    replyShowInCaller(found);
}

// The requester announces the window once it has shown it: until then no window has the request.
void ShowHandler::replyShowInCaller(const std::optional<WidgetProperty> &found)
{
    if (!found)
        return replyResult(false);

    replyResult(false,
                {{TaskMessage::activePreferentialKey, true},
                 {TaskMessage::activePropertyKey, widgetPropertyToJson(*found)}});
}

void ShowHandler::closeSameWidgets()
{
    for (const WidgetProperty &widget : std::exchange(m_closeableWidgets, {}))
        ipcHandler()->closeWidget(widget);
}

bool ShowHandler::activeNextUncloseableWidget()
{
    while (!m_uncloseableWidgets.isEmpty()) {
        const WidgetProperty widget = m_uncloseableWidgets.takeFirst();
        if (ipcHandler()->isProxyLive(widget.OwnerId)) {
            sendActiveNotice(widget);
            return true;
        }
    }
    return false;
}

bool ShowHandler::activeNextCandidate()
{
    while (!m_activateCandidates.isEmpty()) {
        const ShowCandidate candidate = m_activateCandidates.takeLast();
        const int level = candidate.policy.level;
        const bool ranksHighEnough = candidate.isCaller || level > m_callerPolicy.level
            || (level == m_callerPolicy.level && candidate.policy.sameLevelActivatedFirst);
        if (!ranksHighEnough) {
            m_activateCandidates.clear();
            closeSameWidgets();
            return false;
        }
        for (int i = 0; i < m_closeableWidgets.size(); ++i) {
            if (m_closeableWidgets[i].OwnerId == candidate.proxy.proxyId) {
                sendActiveNotice(m_closeableWidgets.takeAt(i));
                return true;
            }
        }
    }
    return false;
}

bool ShowHandler::showInNextCandidate()
{
    using Notice = KNuvCloudWidgetsIpcTaskCaller_NotifyClientShowWidget;
    while (!m_outerCandidates.isEmpty()) {
        const ShowCandidate candidate = m_outerCandidates.takeLast();
        if (candidate.isCaller || candidate.policy.level <= m_callerPolicy.level)
            return false;
        if (!candidate.policy.allowShowWidgetByOuter)
            continue;

        LOG_CLASS("request passed on %1 to %2", m_request.WidgetId, candidate.proxy.proxyId);
        auto *notice = new Notice(ipcHandler(), requestOwnedBy(candidate.proxy.proxyId), {});
        connect(notice, &Notice::sigNotifyClientShowWidgetResult, this,
                &ShowHandler::onNoticeResult);
        return notice->sendTask(candidate.proxy.socketId);
    }
    return false;
}

void ShowHandler::sendActiveNotice(const WidgetProperty &widget)
{
    using Notice = KNuvCloudWidgetsIpcTaskCaller_NotifyClientActiveWidget;
    auto *notice = new Notice(ipcHandler(), widget, requestOwnedBy(widget.OwnerId));
    connect(notice, &Notice::sigNotifyClientActiveWidgetResult, this, &ShowHandler::onNoticeResult);
    notice->sendTask(m_proxySnapshot.value(widget.OwnerId).socketId);
}

void ShowHandler::onNoticeResult(bool ok, const WidgetProperty &removed,
                                 const WidgetProperty &added)
{
    reportAlive();
    if (!ok)
        return processShowWidget();

    // A close notice finds its windows by owner and fields, so one for the owner that has just
    // taken the request would close that very window.
    for (const WidgetProperty &widget : qAsConst(m_closeableWidgets)) {
        if (widget.OwnerId == added.OwnerId)
            ipcHandler()->removeWidget(widget.WidgetId);
        else
            ipcHandler()->closeWidget(widget);
    }
    if (isWidgetTypeValid(removed.WidgetType))
        ipcHandler()->removeWidget(removed.WidgetId);
    // The process that took the request has announced its window before it answered; the list
    // holds only windows that their processes have announced.
    replyResult(true);
}

WidgetProperty ShowHandler::requestOwnedBy(const QString &proxyId) const
{
    WidgetProperty property = m_request;
    property.OwnerId = proxyId;
    return property;
}
