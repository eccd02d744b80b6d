#include "widgetservice/ipc/widgets_ipc_client.h"

#include "core/log.h"
#include "widgetservice/ipc/notice_callers.h"
#include "widgetservice/widgets_manager.h"

KNuvCloudWidgetsIpcClient::KNuvCloudWidgetsIpcClient(KNuvCloudMsgHelper *msgHelper)
    : KNuvCloudIpcClientBase(msgHelper)
{
    connect(this, &KNuvCloudIpcClientBase::sigDisconnected, this,
            &KNuvCloudWidgetsIpcClient::onClientDisconnected);
}

template<typename Caller, typename... Arguments>
bool KNuvCloudWidgetsIpcClient::send(const Arguments &...arguments)
{
    return isConnected() && (new Caller(&m_handler, arguments...))->sendTask(socketId());
}

bool KNuvCloudWidgetsIpcClient::showWidget(QWidget *parent, const QVariantMap &parentProperty,
                                           const WidgetProperty &property)
{
    const PendingShow request{parent, parentProperty, property};
    const QString &proxyId = property.CallerId;
    const Registration registration = m_registrations.value(proxyId, Registration::Unanswered);
    if (registration == Registration::Accepted)
        return sendShow(request);

    hold(request);
    if (registration == Registration::Refused)
        registerProxyProperty(proxyId, m_refusedCallerTypes.value(proxyId));
    return false;
}

bool KNuvCloudWidgetsIpcClient::closeWidget(WidgetTypeDef::Type type, std::function<void()> done)
{
    if (!isConnected())
        return false;

    auto *caller = new KNuvCloudWidgetsIpcTaskCaller_CloseWidget(&m_handler, type);
    caller->setCallback(std::move(done));
    return caller->sendTask(socketId());
}

bool KNuvCloudWidgetsIpcClient::closeAllWidget()
{
    return send<KNuvCloudWidgetsIpcTaskCaller_CloseAllWidget>();
}

bool KNuvCloudWidgetsIpcClient::getIsExistWidget(WidgetTypeDef::Type type,
                                                 std::function<void(bool)> answer)
{
    if (!answer)
        return false;
    if (send<KNuvCloudWidgetsIpcTaskCaller_GetIsExistWidget>(type, answer))
        return true;
    answer(false);
    return false;
}

bool KNuvCloudWidgetsIpcClient::notifyWidgetCloseResult(const QString &proxyId,
                                                        WidgetTypeDef::Type type,
                                                        const QString &widgetId,
                                                        const QJsonObject &widgetArgs,
                                                        const QJsonObject &closeResult)
{
    const CloseReport report{true, proxyId, type, widgetId, widgetArgs, closeResult};
    if (!report.isValid()) {
        LOG_CLASS("close result of %1 dropped: it lacks its proxy or window", widgetId);
        return false;
    }
    const quint64 key = ++m_lastReportKey;
    m_reports.insert(key, {report, nullptr});
    if (!isConnected()) {
        LOG_CLASS("close result of %1 kept until there is a server", widgetId);
        return false;
    }
    sendReport(key);
    return true;
}

bool KNuvCloudWidgetsIpcClient::registerProxyProperty(const QString &proxyId,
                                                      const CallerType &callerType)
{
    if (!isConnected())
        return false;

    using Caller = KNuvCloudWidgetsIpcTaskCaller_RegisterProxyInfo;
    auto *caller = new Caller(&m_handler, proxyId, callerType);
    connect(caller, &Caller::sigProxyRegisterResult, this,
            &KNuvCloudWidgetsIpcClient::onProxyRegisterResult);
    return caller->sendTask(socketId());
}

bool KNuvCloudWidgetsIpcClient::registerExistWidgets(const QList<WidgetProperty> &properties)
{
    return send<KNuvCloudWidgetsIpcTaskCaller_RegisterExistWidgets>(properties);
}

bool KNuvCloudWidgetsIpcClient::unRegisterWidgetProperty(const WidgetProperty &property)
{
    return send<KNuvCloudWidgetsIpcTaskCaller_UnRegisterWidgetProperty>(property);
}

void KNuvCloudWidgetsIpcClient::sendKeptMessages()
{
    for (const quint64 key : m_reports.keys()) {
        if (!m_reports.value(key).caller)
            sendReport(key);
    }
    for (const KeptQuestion &question : std::exchange(m_keptQuestions, {}))
        askIsShown(question.type, question.widgetId, question.answer);
}

bool KNuvCloudWidgetsIpcClient::sendShow(const PendingShow &request)
{
    if (!isConnected())
        return false;

    using Caller = KNuvCloudWidgetsIpcTaskCaller_ShowWidget;
    auto *caller = new Caller(&m_handler, request);
    connect(caller, &Caller::sigNoAnswer, this,
            [this, sentOnSocketId = socketId()](const PendingShow &request) {
                onShowUnanswered(request, sentOnSocketId);
            });
    return caller->sendTask(socketId());
}

// A server that has stayed silent is no use to ask again. A new one has heard from every process
// that has reached it, so it knows whether the old one passed the request on before it died.
void KNuvCloudWidgetsIpcClient::onShowUnanswered(const PendingShow &request, qint64 sentOnSocketId)
{
    using Caller = KNuvCloudWidgetsIpcTaskCaller_ShowWidget;
    if (isConnected() && socketId() == sentOnSocketId) {
        Caller::showHere(request);
        return;
    }

    const QString widgetId = request.property.WidgetId;
    askIsShown(request.property.WidgetType, widgetId, [this, request, widgetId](bool shown) {
        if (shown)
            LOG_CLASS("request shown elsewhere %1", widgetId);
        // Announced, since the notice may yet reach the process that the old server chose.
        else if (!isAppAboutToQuit() && Caller::showHere(request))
            registerExistWidgets({request.property});
    });
}

void KNuvCloudWidgetsIpcClient::askIsShown(WidgetTypeDef::Type type, const QString &widgetId,
                                           std::function<void(bool)> answer)
{
    if (send<KNuvCloudWidgetsIpcTaskCaller_GetIsExistWidget>(type, answer, widgetId))
        return;

    const quint64 key = ++m_lastQuestionKey;
    m_keptQuestions.insert(key, {type, widgetId, std::move(answer)});
    QTimer::singleShot(PendingShow::timeLimitMs, Qt::PreciseTimer, this, [this, key] {
        if (m_keptQuestions.contains(key))
            m_keptQuestions.take(key).answer(false);
    });
}

void KNuvCloudWidgetsIpcClient::sendReport(quint64 key)
{
    KeptReport &kept = m_reports[key];
    auto *caller = new KNuvCloudWidgetsIpcTaskCaller_NotifyWidgetCloseResult(
        &m_handler, kept.report, [this, key](bool taken) { onReportAnswered(key, taken); });
    kept.caller = caller;
    if (!caller->sendTask(socketId()))
        kept.caller = nullptr;
}

void KNuvCloudWidgetsIpcClient::onReportAnswered(quint64 key, bool taken)
{
    const KeptReport kept = m_reports.take(key);
    if (!taken)
        LOG_CLASS("close result of %1 dropped by the server", kept.report.widgetId);
}

void KNuvCloudWidgetsIpcClient::onMessage(qint64 socketId, const QString &message)
{
    m_handler.postMsg(socketId, message);
}

void KNuvCloudWidgetsIpcClient::hold(const PendingShow &request)
{
    const WidgetTypeDef::Type type = request.property.WidgetType;
    m_pendingShows.insert(type, request);
    QTimer::singleShot(PendingShow::timeLimitMs, Qt::PreciseTimer, this,
                       [this, type, widgetId = request.property.WidgetId] {
                           if (m_pendingShows.value(type).property.WidgetId == widgetId)
                               showHeldInProcess(type);
                       });
}

void KNuvCloudWidgetsIpcClient::showHeldInProcess(WidgetTypeDef::Type type)
{
    if (!m_pendingShows.contains(type) || isAppAboutToQuit())
        return;

    const PendingShow request = m_pendingShows.take(type);
    KNuvCloudWidgetsManager::instance()->showWidgetInProcess(
        request.parent, request.liveParentProperty(), request.liveProperty());
}

// The windows are shown from the event loop, since a disconnect can come in the middle of any send.
// That is still before the reconnect, which then announces them.
void KNuvCloudWidgetsIpcClient::onClientDisconnected()
{
    m_registrations.clear();
    // Whatever the server had not yet taken goes to the next one.
    for (KeptReport &kept : m_reports) {
        if (kept.caller)
            std::exchange(kept.caller, nullptr)->cancel();
    }
    for (const WidgetTypeDef::Type type : m_pendingShows.keys()) {
        QMetaObject::invokeMethod(
            this, [this, type] { showHeldInProcess(type); }, Qt::QueuedConnection);
    }
}

void KNuvCloudWidgetsIpcClient::onProxyRegisterResult(bool ok, const QString &proxyId,
                                                      const CallerType &callerType)
{
    m_registrations.insert(proxyId, ok ? Registration::Accepted : Registration::Refused);
    if (ok)
        m_refusedCallerTypes.remove(proxyId);
    else
        m_refusedCallerTypes.insert(proxyId, callerType);

    for (const WidgetTypeDef::Type type : m_pendingShows.keys()) {
        if (m_pendingShows.value(type).property.CallerId != proxyId)
            continue;
        if (ok && isConnected())
            sendShow(m_pendingShows.take(type));
        else
            showHeldInProcess(type);
    }
}
