#include "widgetservice/ipc/widgets_ipc_client.h"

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
        return send<KNuvCloudWidgetsIpcTaskCaller_ShowWidget>(request);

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
    return send<KNuvCloudWidgetsIpcTaskCaller_NotifyWidgetCloseResult>(
        CloseReport{true, proxyId, type, widgetId, widgetArgs, closeResult});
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
            send<KNuvCloudWidgetsIpcTaskCaller_ShowWidget>(m_pendingShows.take(type));
        else
            showHeldInProcess(type);
    }
}
