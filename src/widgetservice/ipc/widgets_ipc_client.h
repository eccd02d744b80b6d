#pragma once

#include "widgetservice/ipc/client_base.h"
#include "widgetservice/ipc/ipc_handler.h"
#include "widgetservice/ipc/request_callers.h"

// A process's connection to the widget server. Each operation says whether it sent its task; none
// does while the client is not connected.
class KNuvCloudWidgetsIpcClient : public KNuvCloudIpcClientBase
{
public:
    explicit KNuvCloudWidgetsIpcClient(KNuvCloudMsgHelper *msgHelper);

    // Until the server has accepted the asking proxy, the latest request of each type is held. It
    // is shown in this process when the server refuses, disconnects or takes too long.
    bool showWidget(QWidget *parent, const QVariantMap &parentProperty,
                    const WidgetProperty &property);
    bool closeWidget(WidgetTypeDef::Type type, std::function<void()> done);
    bool closeAllWidget();
    // Without a connection the answer is false, at once.
    bool getIsExistWidget(WidgetTypeDef::Type type, std::function<void(bool)> answer);
    bool notifyWidgetCloseResult(const QString &proxyId, WidgetTypeDef::Type type,
                                 const QString &widgetId, const QJsonObject &widgetArgs,
                                 const QJsonObject &closeResult);
    bool registerProxyProperty(const QString &proxyId, const CallerType &callerType);
    bool registerExistWidgets(const QList<WidgetProperty> &properties);
    bool unRegisterWidgetProperty(const WidgetProperty &property);

protected:
    void onMessage(qint64 socketId, const QString &message) override;

private:
    enum class Registration { Unanswered, Refused, Accepted };

    template<typename Caller, typename... Arguments>
    bool send(const Arguments &...arguments);

    void hold(const PendingShow &request);
    void showHeldInProcess(WidgetTypeDef::Type type);
    void onClientDisconnected();
    void onProxyRegisterResult(bool ok, const QString &proxyId, const CallerType &callerType);

    KNuvCloudWidgetsIpcHandler m_handler{msgHelper(), this};
    QMap<QString, Registration> m_registrations;
    QMap<QString, CallerType> m_refusedCallerTypes;
    QMap<WidgetTypeDef::Type, PendingShow> m_pendingShows;
};
