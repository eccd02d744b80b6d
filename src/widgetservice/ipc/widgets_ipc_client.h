#pragma once

#include "widgetservice/ipc/client_base.h"
#include "widgetservice/ipc/close_report.h"
#include "widgetservice/ipc/ipc_handler.h"
#include "widgetservice/ipc/request_callers.h"
#include "widgetservice/ipc/show_claim.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <optional>

// A process's connection to the widget server. Each operation says whether it sent its task; none
// does while the client is not connected.
class KNuvCloudWidgetsIpcClient : public KNuvCloudIpcClientBase
{
public:
    explicit KNuvCloudWidgetsIpcClient(KNuvCloudMsgHelper *msgHelper);

    // Sends what was kept for a server while there was none. The owner calls this once it has told
    // the new server its proxies and windows.
    void sendKeptMessages();

    // Until the server has accepted the asking proxy, its requests are held, each on its own. One
    // is shown in this process when the server refuses, disconnects or takes too long; after a
    // request was sent, only when no other process has claimed it by then.
    bool showWidget(QWidget *parent, const QVariantMap &parentProperty,
                    const WidgetProperty &property);
    bool closeWidget(WidgetTypeDef::Type type, std::function<void()> done);
    bool closeAllWidget();
    // Without a connection the answer is false, at once.
    bool getIsExistWidget(WidgetTypeDef::Type type, std::function<void(bool)> answer);
    // A result is kept until a server has taken it, across any number of reconnects.
    bool notifyWidgetCloseResult(const QString &proxyId, WidgetTypeDef::Type type,
                                 const QString &widgetId, const QJsonObject &widgetArgs,
                                 const QJsonObject &closeResult);
    bool registerProxyProperty(const QString &proxyId, const CallerType &callerType);
    bool registerExistWidgets(const QList<WidgetProperty> &properties);
    // Whether a window carries that request in some process that the server reaches. Without a
    // server the question waits for one, a while. A question that the server leaves unanswered,
    // or that finds no server, gets no answer: nullopt.
    void askIsShown(WidgetTypeDef::Type type, const QString &widgetId,
                    std::function<void(std::optional<bool>)> answer);
    bool unRegisterWidgetProperty(const WidgetProperty &property);

    // A request sent from here goes to the first process that claims it while it still waits;
    // a claim repeated by that process is granted again, any other refused.
    bool grantClaim(const ShowClaim &claim);
    // Asks the requester's process, through the server; across reconnects, for a while.
    void sendClaim(const ShowClaim &claim, std::function<void(bool)> answer);
    // False for a second result of a request that another process carried out.
    bool acceptResult(const QString &widgetId);

protected:
    void onMessage(qint64 socketId, const QString &message) override;

private:
    enum class Registration { Unanswered, Refused, Accepted };

    struct KeptReport
    {
        CloseReport report;
        // While the report is on its way; null while it waits for a server.
        QPointer<KNuvCloudWidgetsIpcTaskCaller> caller;
    };

    template<typename Caller, typename... Arguments>
    bool send(const Arguments &...arguments);

    // A request sent to the server, until it is shown here or its window elsewhere has given its
    // result. Every message and event about it moves it on; see docs/widget-service.md.
    enum class SentState {
        // For the server's answer, or a claim.
        Waiting,
        // Granted to the process that `claimId` names, whose window has not been seen yet.
        Claimed,
        // That process has its window; with `HandleResultByCaller` the result comes here.
        Shown,
    };

    struct SentShow
    {
        PendingShow request;
        SentState state = SentState::Waiting;
        QString claimId;
        // The process that carries it out is the server, or is not known: one of an earlier build.
        bool holderServes = true;
    };

    struct KeptClaim
    {
        ShowClaim claim;
        std::function<void(bool)> answer;
        // While the claim is on its way; null while it waits for a server.
        QPointer<KNuvCloudWidgetsIpcTaskCaller> caller;
        QDeadlineTimer limit;
    };

    bool sendShow(const PendingShow &request);
    void onShowAnswered(const QString &widgetId, bool ok, const QJsonObject &answer);
    void onShowUnanswered(const QString &widgetId);
    void showSentHere(const QString &widgetId, const QJsonObject &answer = {});
    void setShown(const QString &widgetId);
    // A request that another process has claimed, and whose window the server does not know,
    // gets an empty result.
    void checkClaimed(const QString &widgetId);
    void endWithoutWindow(const QString &widgetId);
    void sendClaimAttempt(quint64 key);
    void endUnansweredClaims();
    void sendReport(quint64 key);
    void onReportAnswered(quint64 key, bool taken);

    void hold(const PendingShow &request);
    int heldIndex(const QString &widgetId) const;
    void showHeldInProcess(const QString &widgetId);
    void onClientDisconnected();
    void onProxyRegisterResult(bool ok, const QString &proxyId, const CallerType &callerType);

    KNuvCloudWidgetsIpcHandler m_handler{msgHelper(), this};
    QMap<QString, Registration> m_registrations;
    QMap<QString, CallerType> m_refusedCallerTypes;
    // In the order asked.
    QList<PendingShow> m_pendingShows;
    QMap<quint64, KeptReport> m_reports;
    quint64 m_lastReportKey = 0;
    QMap<QString, SentShow> m_sentShows;
    // Of the requests carried out elsewhere, those that have had their result; the latest last.
    QStringList m_answeredIds;
    QMap<quint64, KeptClaim> m_claims;
    // One for all claims, which are mostly answered at once: a timer of each claim's own would
    // stay for the whole limit.
    QTimer m_claimLimitTimer;
    quint64 m_lastClaimKey = 0;
    struct KeptQuestion
    {
        WidgetTypeDef::Type type;
        QString widgetId;
        std::function<void(std::optional<bool>)> answer;
    };

    // Whether a request's window is open elsewhere, asked once there is a server.
    QMap<quint64, KeptQuestion> m_keptQuestions;
    quint64 m_lastQuestionKey = 0;
};
