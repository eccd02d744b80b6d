/*
 * Carries a process's show requests, claims, close results and questions to the widget server, and
 * keeps them across a change of server. A show request is held until its proxy is registered, then
 * sent and tracked as waiting, claimed or shown elsewhere, until it is shown here or its result
 * arrives. Reports and claims stay filed under a running key until they are answered, and
 * sendKeptMessages() has to run on each new connection to send them again. Answers and timers look
 * their entry up anew by id or key and do nothing when it has gone.
 */
#include "widgetservice/ipc/widgets_ipc_client.h"

#include "core/log.h"
#include "widgetservice/ipc/notice_callers.h"
#include "widgetservice/widgets_manager.h"

namespace {

// Longer than a process is stopped while its window takes the request.
constexpr int claimedCheckMs = 20000;
// Time for the other processes to announce their windows to a new server.
constexpr int announcementsSettleMs = 3000;
// Longer than the server waits for the requester to answer.
constexpr int claimLimitMs = 40000;
// With more than this many, the oldest id is forgotten, and a second result for it would no longer
// be recognised.
constexpr int answeredIdsKept = 1000;

} // namespace

KNuvCloudWidgetsIpcClient::KNuvCloudWidgetsIpcClient(KNuvCloudMsgHelper *msgHelper)
    : KNuvCloudIpcClientBase(msgHelper)
{
    connect(this, &KNuvCloudIpcClientBase::sigDisconnected, this,
            &KNuvCloudWidgetsIpcClient::onClientDisconnected);
    // One timer serves all claims; endUnansweredClaims() sets it anew for the earliest limit that
    // is left.
    m_claimLimitTimer.setSingleShot(true);
    m_claimLimitTimer.callOnTimeout(this, &KNuvCloudWidgetsIpcClient::endUnansweredClaims);
}

// The caller looks after its own deletion from sendTask() on, so its pointer is not kept. Without
// a connection none is created.
template<typename Caller, typename... Arguments>
bool KNuvCloudWidgetsIpcClient::send(const Arguments &...arguments)
{
    return isConnected() && (new Caller(&m_handler, arguments...))->sendTask(socketId());
}

// For a proxy that is not accepted, false means that the request is held, not lost:
// onProxyRegisterResult() sends it or shows it here, and the time limit set in hold() shows it
// here at the latest.
bool KNuvCloudWidgetsIpcClient::showWidget(QWidget *parent, const QVariantMap &parentProperty,
                                           const WidgetProperty &property)
{
    const PendingShow request{parent, parentProperty, property};
    const QString &proxyId = property.CallerId;
    const Registration registration = m_registrations.value(proxyId, Registration::Unanswered);
    if (registration == Registration::Accepted)
        return sendShow(request);

    hold(request);
    // Only a refused registration is repeated, with the caller type that was refused. For an
    // unanswered one the request just waits.
    if (registration == Registration::Refused)
        registerProxyProperty(proxyId, m_refusedCallerTypes.value(proxyId));
    return false;
}

bool KNuvCloudWidgetsIpcClient::closeWidget(WidgetTypeDef::Type type, std::function<void()> done)
{
    // `done` is dropped uncalled here, unlike the answer in getIsExistWidget(), which comes in
    // either case.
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
    // The question could not be sent, so the answer is given before this function returns; the
    // asker has to be ready for that.
    answer(false);
    return false;
}

// False stands for two cases: an invalid report, which is dropped, and a valid one that is kept
// for the next server.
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
    // Filed before anything is sent, since only onReportAnswered() removes it: a report whose
    // connection breaks before the answer is still here to be sent again.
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
    // keys() is a copy, so the map may change during the loop. An entry whose caller is set is
    // already on its way and must not be sent twice.
    for (const quint64 key : m_reports.keys()) {
        if (!m_reports.value(key).caller)
            sendReport(key);
    }
    // The list is emptied first, because askIsShown() files a question again under a new key when
    // it cannot be sent. The timer of the old key then finds nothing.
    for (const KeptQuestion &question : std::exchange(m_keptQuestions, {}))
        askIsShown(question.type, question.widgetId, question.answer);
    for (const quint64 key : m_claims.keys()) {
        if (!m_claims.value(key).caller)
            sendClaimAttempt(key);
    }
    // The window of a request that another process carries out may have gone with the old server,
    // or the claimant with it. A claimant that is not the server tells the new one of its window
    // once it has found it, which it may be too busy to do for a while; it counts as gone when it
    // has not done so as long after as a claimant that stops before its window.
    for (auto it = m_sentShows.begin(); it != m_sentShows.end(); ++it) {
        // A waiting request is left out: nobody has claimed it, and its own caller reports an
        // answer or the lack of one.
        if (it->state != SentState::Waiting) {
            QTimer::singleShot(it->holderServes ? announcementsSettleMs : claimedCheckMs, this,
                               [this, widgetId = it.key()] { checkClaimed(widgetId); });
        }
    }
}

bool KNuvCloudWidgetsIpcClient::sendShow(const PendingShow &request)
{
    if (!isConnected())
        return false;

    using Caller = KNuvCloudWidgetsIpcTaskCaller_ShowWidget;
    // Filed before it is sent, because a claim or an answer is matched to the request by this
    // entry.
    m_sentShows.insert(request.property.WidgetId, {request, SentState::Waiting, {}});
    auto *caller = new Caller(&m_handler, request);
    connect(caller, &Caller::sigAnswered, this, &KNuvCloudWidgetsIpcClient::onShowAnswered);
    connect(caller, &Caller::sigNoAnswer, this, &KNuvCloudWidgetsIpcClient::onShowUnanswered);
    return caller->sendTask(socketId());
}

// After a grant, the server's answer says only whether the claimant answered it in time: a
// claimant that it gave up on may still show the window, and only its window or its end counts.
void KNuvCloudWidgetsIpcClient::onShowAnswered(const QString &widgetId, bool ok,
                                               const QJsonObject &answer)
{
    const auto sent = m_sentShows.find(widgetId);
    if (sent == m_sentShows.end())
        return;
    switch (sent->state) {
    case SentState::Waiting:
        // Nobody has claimed the request, so it can be shown here. The answer goes along because
        // it may name a window of this process to activate instead.
        if (!ok)
            return showSentHere(widgetId, answer);
        // Taken elsewhere without a claim: none is granted from now on.
        sent->claimId = "server";
        // This may erase the entry, so `sent` must not be used afterwards. The claim id set above
        // matters only if the entry stays.
        return setShown(widgetId);
    case SentState::Claimed:
        if (ok)
            return setShown(widgetId);
        LOG_CLASS("request %1 waits for the window of the process that claimed it", widgetId);
        return;
    case SentState::Shown:
        return;
    }
}

void KNuvCloudWidgetsIpcClient::onShowUnanswered(const QString &widgetId)
{
    const auto sent = m_sentShows.find(widgetId);
    if (sent == m_sentShows.end())
        return;
    // After a grant the claimant may still bring up the window, and showing it here as well could
    // give two.
    if (sent->state != SentState::Waiting) {
        LOG_CLASS("request shown elsewhere %1", widgetId);
        return;
    }
    showSentHere(widgetId);
}

// The server lists only the windows that their processes announce.
void KNuvCloudWidgetsIpcClient::showSentHere(const QString &widgetId, const QJsonObject &answer)
{
    // Taken out before the window is shown: a claim that comes from now on finds no entry and is
    // refused, so no other process shows it too.
    const PendingShow request = m_sentShows.take(widgetId).request;
    if (isAppAboutToQuit())
        return;
    if (KNuvCloudWidgetsIpcTaskCaller_ShowWidget::showHere(request, answer) && isConnected())
        registerExistWidgets({request.property});
}

// Without `HandleResultByCaller` the result goes to the process that shows the window, so the
// request has ended here.
void KNuvCloudWidgetsIpcClient::setShown(const QString &widgetId)
{
    const auto sent = m_sentShows.find(widgetId);
    if (sent == m_sentShows.end())
        return;
    if (!sent->request.property.HandleResultByCaller) {
        LOG_CLASS("request %1 is shown elsewhere; its result goes there", widgetId);
        m_sentShows.erase(sent);
        return;
    }
    LOG_CLASS("request %1 is shown elsewhere", widgetId);
    // The entry stays so that acceptResult() can match the result to it, and checkClaimed() can
    // notice a window that goes without one.
    sent->state = SentState::Shown;
}

// A claim repeated on a new connection must find the request still there, a while after its grant.
bool KNuvCloudWidgetsIpcClient::grantClaim(const ShowClaim &claim)
{
    const QString &widgetId = claim.widgetId;
    const QString &claimId = claim.claimId;
    const auto sent = m_sentShows.find(widgetId);
    // For example, claim "a" is granted while the request waits; "a" sent again after a reconnect
    // is granted again; "b" is refused, as is any claim once the entry has gone.
    if (sent == m_sentShows.end()
        || (sent->state != SentState::Waiting && sent->claimId != claimId)) {
        LOG_CLASS("claim of %1 refused: it is shown elsewhere or no longer wanted", widgetId);
        return false;
    }
    // Only the first grant starts the check, so a repeated claim adds no second timer.
    if (sent->state == SentState::Waiting) {
        sent->state = SentState::Claimed;
        sent->claimId = claimId;
        sent->holderServes = claim.claimantServes;
        QTimer::singleShot(claimedCheckMs, this, [this, widgetId, claimId] {
            // Within the 20 seconds the request may have ended, or its window may have been
            // confirmed. The claim id ties the check to the grant that started it.
            const auto claimed = m_sentShows.constFind(widgetId);
            if (claimed != m_sentShows.cend() && claimed->state == SentState::Claimed
                && claimed->claimId == claimId) {
                checkClaimed(widgetId);
            }
        });
    }
    return true;
}

// Settles a request that another process took. A yes marks it as shown, a no ends it with an empty
// result, and silence proves neither, so the question is put again after three seconds.
void KNuvCloudWidgetsIpcClient::checkClaimed(const QString &widgetId)
{
    const auto sent = m_sentShows.constFind(widgetId);
    if (sent == m_sentShows.cend() || sent->state == SentState::Waiting)
        return;
    askIsShown(sent->request.property.WidgetType, widgetId, [this, widgetId](auto shown) {
        // The answer comes later, when the iterator from above may no longer be valid and the
        // request may have ended.
        const auto now = m_sentShows.constFind(widgetId);
        if (now == m_sentShows.cend() || now->state == SentState::Waiting)
            return;
        if (!shown) {
            LOG_CLASS(
                "request %1: the server did not answer whether its window is up; asking again",
                widgetId);
            QTimer::singleShot(announcementsSettleMs, this,
                               [this, widgetId] { checkClaimed(widgetId); });
            return;
        }
        if (*shown)
            return setShown(widgetId);
        if (now->state == SentState::Claimed)
            LOG_CLASS("request %1 ended: the process that claimed it shows no window", widgetId);
        else
            LOG_CLASS("window of %1 has gone without its result", widgetId);
        endWithoutWindow(widgetId);
    });
}

void KNuvCloudWidgetsIpcClient::endWithoutWindow(const QString &widgetId)
{
    // A copy, because the entry may leave the list while the manager is being notified.
    const WidgetProperty property = m_sentShows.value(widgetId).request.property;
    KNuvCloudWidgetsManager::instance()->notifyWidgetCloseResult(
        property.CallerId, property.WidgetType, property.WidgetId, property.WidgetArgs, {}, false);
    // Also where the proxy has gone meanwhile.
    m_sentShows.remove(widgetId);
}

// Says whether a result is the first for its request and may be passed on. The claimant and
// endWithoutWindow() can both produce one, and only the first counts.
bool KNuvCloudWidgetsIpcClient::acceptResult(const QString &widgetId)
{
    if (m_answeredIds.contains(widgetId)) {
        LOG_CLASS("second result of %1 dropped", widgetId);
        return false;
    }
    // take() removes the entry in every state, but the id is remembered only if another process
    // had taken the request.
    if (m_sentShows.contains(widgetId) && m_sentShows.take(widgetId).state != SentState::Waiting) {
        m_answeredIds.append(widgetId);
        if (m_answeredIds.size() > answeredIdsKept)
            m_answeredIds.removeFirst();
    }
    return true;
}

void KNuvCloudWidgetsIpcClient::sendClaim(const ShowClaim &claim, std::function<void(bool)> answer)
{
    const quint64 key = ++m_lastClaimKey;
    m_claims.insert(key, {claim, std::move(answer), nullptr, QDeadlineTimer(claimLimitMs)});
    // All claims have the same limit, so a running timer already waits for an older one. With
    // claims at 0 and 10 seconds it fires at 40, ends the first and starts again for the 10
    // seconds left.
    if (!m_claimLimitTimer.isActive())
        m_claimLimitTimer.start(claimLimitMs);
    // Without a connection the claim stays filed for sendKeptMessages(), while its limit runs on.
    if (isConnected())
        sendClaimAttempt(key);
}

void KNuvCloudWidgetsIpcClient::endUnansweredClaims()
{
    QList<quint64> ended;
    // -1 means that no unexpired claim has been found.
    qint64 nextMs = -1;
    for (auto it = m_claims.cbegin(); it != m_claims.cend(); ++it) {
        if (it->limit.hasExpired())
            ended << it.key();
        else if (nextMs < 0 || it->limit.remainingTime() < nextMs)
            nextMs = it->limit.remainingTime();
    }
    // Started before the answers run, so that a claim sent by one of them finds the timer already
    // set for the older claims.
    if (nextMs >= 0)
        m_claimLimitTimer.start(int(nextMs));
    // An answer may send a claim of its own.
    for (const quint64 key : ended) {
        if (!m_claims.contains(key))
            continue;
        // Taken out before it is answered, so that a late result finds no entry and the answer is
        // called once.
        KeptClaim kept = m_claims.take(key);
        LOG_CLASS("claim of %1 unanswered", kept.claim.widgetId);
        // The task has no time limit of its own, so without this it would stay filed with the
        // handler.
        if (kept.caller)
            kept.caller->cancel();
        kept.answer(false);
    }
}

void KNuvCloudWidgetsIpcClient::sendClaimAttempt(quint64 key)
{
    KeptClaim &kept = m_claims[key];
    // The limit belongs to the claim and spans several connections, so the single attempt has
    // none. The callback captures the key because the entry can go before the answer comes.
    auto *caller = new KNuvCloudWidgetsIpcTaskCaller_ClaimShowWidget(
        &m_handler, kept.claim, KNuvCloudWidgetsIpcTaskCaller::noTimeLimit,
        [this, key](bool granted) {
            if (m_claims.contains(key))
                m_claims.take(key).answer(granted);
        });
    // Noted before the sending, since a disconnect can come in the middle of it and cancels the
    // callers it finds here.
    kept.caller = caller;
    // For socket id 0 the caller deletes itself; the cleared pointer marks the claim as still to
    // be sent.
    if (!caller->sendTask(socketId()))
        kept.caller = nullptr;
}

// The answer is empty when none came in time, which must not be taken for false: checkClaimed()
// ends a request on false.
void KNuvCloudWidgetsIpcClient::askIsShown(WidgetTypeDef::Type type, const QString &widgetId,
                                           std::function<void(std::optional<bool>)> answer)
{
    using Caller = KNuvCloudWidgetsIpcTaskCaller_GetIsExistWidget;
    if (isConnected()
        && (new Caller(
                &m_handler, type, [answer](bool shown) { answer(shown); }, widgetId,
                [answer] { answer(std::nullopt); }))
               ->sendTask(socketId())) {
        return;
    }

    const quint64 key = ++m_lastQuestionKey;
    m_keptQuestions.insert(key, {type, widgetId, std::move(answer)});
    // Goes by the key, as the same window may be asked about more than once. If sendKeptMessages()
    // has taken the question meanwhile, nothing happens.
    QTimer::singleShot(PendingShow::timeLimitMs, Qt::PreciseTimer, this, [this, key] {
        if (m_keptQuestions.contains(key))
            m_keptQuestions.take(key).answer(std::nullopt);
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
    // Either answer ends the report; only one whose connection went before the answer is sent
    // again.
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
    m_pendingShows.append(request);
    // The timer runs on when the request is sent or shown earlier; showHeldInProcess() then finds
    // no such id and returns.
    QTimer::singleShot(
        PendingShow::timeLimitMs, Qt::PreciseTimer, this,
        [this, widgetId = request.property.WidgetId] { showHeldInProcess(widgetId); });
}

// Positions shift as requests are taken out, so timers and queued calls keep the widget id and
// look up the index when they run.
int KNuvCloudWidgetsIpcClient::heldIndex(const QString &widgetId) const
{
    for (int i = 0; i < m_pendingShows.size(); ++i) {
        if (m_pendingShows[i].property.WidgetId == widgetId)
            return i;
    }
    return -1;
}

// The server knows only the windows that their processes announce; one that is not connected now
// announces them all when it connects.
void KNuvCloudWidgetsIpcClient::showHeldInProcess(const QString &widgetId)
{
    const int index = heldIndex(widgetId);
    if (index < 0 || isAppAboutToQuit())
        return;

    // Taken out before the window is shown, so that the timer or a queued call cannot show the
    // same request again.
    const PendingShow request = m_pendingShows.takeAt(index);
    const WidgetProperty property = request.liveProperty();
    const QString shown = KNuvCloudWidgetsManager::instance()->showWidgetInProcess(
        request.parent, request.liveParentProperty(), property);
    // An empty id means that no window came up, so there is nothing to announce.
    if (!shown.isEmpty() && isConnected())
        registerExistWidgets({property});
}

// The windows are shown from the event loop, since a disconnect can come in the middle of any send.
// That is still before the reconnect, which then announces them.
void KNuvCloudWidgetsIpcClient::onClientDisconnected()
{
    // Registrations hold for one connection only. Until a proxy is accepted again, showWidget()
    // holds its requests.
    m_registrations.clear();
    // Whatever the server had not yet taken goes to the next one.
    for (KeptReport &kept : m_reports) {
        if (kept.caller)
            std::exchange(kept.caller, nullptr)->cancel();
    }
    for (KeptClaim &kept : m_claims) {
        if (kept.caller)
            std::exchange(kept.caller, nullptr)->cancel();
    }
    for (const PendingShow &request : qAsConst(m_pendingShows)) {
        QMetaObject::invokeMethod(
            this, [this, widgetId = request.property.WidgetId] { showHeldInProcess(widgetId); },
            Qt::QueuedConnection);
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

    // The ids are gathered first because sending and showing take entries out of m_pendingShows.
    // Each is then looked up again, since an earlier round may have removed it.
    QStringList held;
    for (const PendingShow &request : qAsConst(m_pendingShows)) {
        if (request.property.CallerId == proxyId)
            held.append(request.property.WidgetId);
    }
    for (const QString &widgetId : qAsConst(held)) {
        const int index = heldIndex(widgetId);
        if (index < 0)
            continue;
        // The connection is checked in each round, as it can break during an earlier send. After a
        // refusal the requests are shown here at once instead of waiting for their time limit.
        if (ok && isConnected())
            sendShow(m_pendingShows.takeAt(index));
        else
            showHeldInProcess(widgetId);
    }
}
