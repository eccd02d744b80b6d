#pragma once

#include "widgetservice/ipc/close_report.h"
#include "widgetservice/ipc/time_limited_task_checker.h"
#include "widgetservice/widget_def.h"

#include <QDeadlineTimer>

#include <functional>

class KNuvCloudMsgHelper;

// A proxy as the server knows it.
struct ProxyProperty
{
    QString proxyId;
    CallerType callerType;
    qint64 socketId = 0;
};

// The tasks of one endpoint: it hands results to the callers that wait for them, fails those whose
// time is up, and starts a message handler for each task that arrives. The server's also holds the
// registry of the proxies and windows of all processes.
class KNuvCloudWidgetsIpcHandler : public QObject, public KTimeLimitedTaskChecker
{
    Q_OBJECT

public:
    KNuvCloudWidgetsIpcHandler(KNuvCloudMsgHelper *msgHelper, QObject *parent);

    void sendMsg(qint64 socketId, const QString &message);
    // Handles the message from the event loop, as doing so may open and close sockets.
    void postMsg(qint64 socketId, const QString &message);

    QList<WidgetProperty> &getWidgetPropertyList() { return m_widgets; }
    QMap<QString, ProxyProperty> &getProxyPropertyMap() { return m_proxies; }

    // Whether the proxy is registered and its process is still connected.
    bool isProxyLive(const QString &proxyId) const;
    bool removeWidget(const QString &widgetId);
    // Tells the owner to close the window, and forgets it without waiting for the answer.
    void closeWidget(const WidgetProperty &widget);

    // Hands a close result to the process of its proxy, and then tells `passed`. A proxy that is
    // not reachable may be registering again with this server after a reconnect, so its results
    // wait for it a while; `passed` learns false if it does not come.
    void passCloseReport(const CloseReport &report, std::function<void(bool)> passed = {});
    void passKeptCloseReports(const QString &proxyId);

private:
    void handleMsg(qint64 socketId, const QString &text);
    void onTaskTimeout(QObject *task) override;

    struct KeptReport
    {
        CloseReport report;
        std::function<void(bool)> passed;
        QDeadlineTimer expiry;
    };

    void forgetExpiredReports();

    KNuvCloudMsgHelper *const m_msgHelper;
    QList<WidgetProperty> m_widgets;
    QMap<QString, ProxyProperty> m_proxies;
    QList<KeptReport> m_keptReports;
};
