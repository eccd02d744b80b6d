#pragma once

#include "core/object_pointer.h"
#include "usagereport/local_to_cloud_proxy.h"
#include "widgetservice/ipc/connect_manager.h"
#include "widgetservice/ipc/msg_helper.h"
#include "widgetservice/ipc/widgets_ipc_client.h"
#include "widgetservice/ipc/widgets_ipc_server.h"

#include <knuvcloudmodule/widgets_proxy.h>

// The one object of a process that proxies and windows talk to. It serves a request here or sends
// it to the server process, and takes close results to their proxies. Building it starts the
// election of that server.
class KNuvCloudWidgetsManager : public QObject
{
    Q_OBJECT

public:
    static KNuvCloudWidgetsManager *instance();
    // False before the first instance(), and once the manager is being destroyed.
    static bool exists();

    void registerProxy(KNuvCloudWidgetsProxy *proxy);

    QString showWidget(QWidget *parent, WidgetProcessMode mode, const QVariantMap &parentProperty,
                       const WidgetProperty &property);
    QString createWidget(QWidget *parent, WidgetProcessMode mode, const QVariantMap &parentProperty,
                         const WidgetProperty &property);
    QString showWidgetInProcess(QWidget *parent, const QVariantMap &parentProperty,
                                const WidgetProperty &property);
    void closeWidget(WidgetTypeDef::Type type, WidgetProcessMode mode, std::function<void()> done);
    void closeAllWidgets(WidgetProcessMode mode);
    void getIsExistWidget(WidgetTypeDef::Type type, WidgetProcessMode mode,
                          std::function<void(bool)> answer);

    // With `forward`, a result for a proxy of another process goes to the server.
    void notifyWidgetCloseResult(const QString &proxyId, WidgetTypeDef::Type type,
                                 const QString &widgetId, const QJsonObject &widgetArgs,
                                 const QJsonObject &closeResult, bool forward);
    // False when that proxy does not live in this process.
    bool queryCanShowWidget(const QString &proxyId, const WidgetProperty &property,
                            QWidget *&parent, bool &flag, QVariantMap &parentProperty);
    void unRegisterWidgetProperty(const WidgetProperty &property);
    // Asks the process of the request's caller whether this process may carry it out.
    void claimRequest(const WidgetProperty &request, std::function<void(bool)> answer);
    bool grantClaim(const ShowClaim &claim);
    void announceWidget(const WidgetProperty &property);

    KNuvCloudMsgHelper *getMsgHelper() { return &m_msgHelper; }

private:
    KNuvCloudWidgetsManager();
    ~KNuvCloudWidgetsManager() override;

    void onClientConnected();

    KNuvCloudMsgHelper m_msgHelper;
    KNuvCloudWidgetsIpcClient m_client{getMsgHelper()};
    KNuvCloudWidgetsIpcServer m_server{getMsgHelper()};
    KNuvCloudIpcConnectManager m_connectManager{this, "KNuvCloudWidgets"};
    // An entry outlives its proxy, so that a late result is dropped instead of forwarded.
    QMap<QString, KObjectPointer<KNuvCloudWidgetsProxy>> m_proxies;
    QMap<WidgetTypeDef::Type, std::function<void()>> m_pendingCloses;
    bool m_pendingCloseAll = false;
    // Other modules reach it through a property of the application object.
    KNUVCooperateInfoCollectLocalToCloudProxy m_localToCloudProxy;
};
