#pragma once

#include "widgetservice/ipc/close_report.h"
#include "widgetservice/ipc/show_claim.h"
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
    // Tells the owner to close the window, and takes it off the list without waiting for the
    // answer. Until its owner withdraws it, the end of the owner's connection still answers for it.
    void closeWidget(const WidgetProperty &widget);
    void onWindowWithdrawn(const QString &widgetId);

    // Hands a close result to the process of its proxy, and then tells `passed`. A proxy that is
    // not reachable may be registering again with this server after a reconnect, so its results
    // wait for it a while; `passed` learns false if it does not come.
    void passCloseReport(const CloseReport &report, std::function<void(bool)> passed = {});
    // Asks the requester's process whether the claim is granted. Kept as a result is, but for no
    // longer than the claimant waits, and only while all kept claims stay within their budget.
    void passClaim(const ShowClaim &claim, std::function<void(bool)> answer);
    // The requester has granted the claim: until the claimant announces the request's window, the
    // end of the claimant's connection gives the requester an empty result.
    void recordGrant(const ShowClaim &claim, qint64 claimantSocketId);
    void onWindowAnnounced(const QString &widgetId);
    // What waited for the proxy to register.
    void passKeptMessages(const QString &proxyId);
    // A process has gone: its proxies and windows are forgotten, and a window that it showed for
    // the request of another process gives that requester an empty result.
    void forgetConnection(qint64 socketId);

private:
    void handleMsg(qint64 socketId, const QString &text);
    void onTaskTimeout(QObject *task) override;

    enum class KeptKind { Result, Claim };

    // A message for a proxy that is not reachable now.
    struct Kept
    {
        QString proxyId;
        std::function<void()> pass;
        std::function<void()> drop;
        QDeadlineTimer expiry;
        KeptKind kind;
        qint64 bytes;
    };

    struct Grant
    {
        ShowClaim claim;
        qint64 claimantSocketId;
        QDeadlineTimer expiry;
    };

    // False, and nothing kept, when the message would take its kind over its budget.
    bool keep(const QString &proxyId, KeptKind kind, qint64 bytes, std::function<void()> pass,
              std::function<void()> drop);
    void countKeptBytes();
    void forgetExpiredMessages();
    void endGrant(const Grant &grant, const QString &why);

    KNuvCloudMsgHelper *const m_msgHelper;
    QList<WidgetProperty> m_widgets;
    // The windows that their owners have been told to close and have not yet withdrawn.
    QList<WidgetProperty> m_closing;
    QMap<QString, ProxyProperty> m_proxies;
    QList<Kept> m_kept;
    qint64 m_keptBytes[2] = {};
    QList<Grant> m_grants;
};
