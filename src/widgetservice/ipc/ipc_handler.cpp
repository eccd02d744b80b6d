/*
 * Dispatches the task messages between processes and keeps the registry of proxies, windows and
 * grants. An incoming text is parsed, then finishes or prolongs a waiting caller task, or goes to
 * a new handler made for its type. Close reports and claims go to their proxy if it is connected;
 * otherwise they wait in m_kept until passKeptMessages() or a timer takes them out. When a
 * connection ends, forgetConnection() clears its entries and sends reports in place of the process
 * that is gone.
 */
#include "widgetservice/ipc/ipc_handler.h"

#include "core/log.h"
#include "widgetservice/ipc/msg_helper.h"
#include "widgetservice/ipc/notice_callers.h"
#include "widgetservice/ipc/notice_handlers.h"
#include "widgetservice/ipc/request_handlers.h"
#include "widgetservice/ipc/show_widget_handler.h"
#include "widgetservice/ipc/task_message.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTimer>

namespace {

// Longer than a process takes to find a new server and register its proxies again, even when it
// has been slow to notice that the old one died.
constexpr int keptLimitMs = 60000;
// As long as the claimant waits for its answer.
constexpr int claimKeptLimitMs = 40000;
// What the server holds for proxies that it does not reach. A close result may be as large as a
// frame; a claim is a few hundred bytes.
constexpr qint64 keptResultBytes = qint64(64) << 20;
// A claim counts two bytes for each character of its three ids, so with 36 characters each it
// takes 216 bytes, and 4854 such claims fit.
constexpr qint64 keptClaimBytes = qint64(1) << 20;
// The requester may be stopped for a while. It grants a claim only before the server gives up on
// it, with time to spare for the answer to arrive, since the claimant is refused at the limit.
constexpr int claimForwardLimitMs = 30000;
constexpr int claimGrantLimitMs = 25000;
// Longer than the requester waits for the claimant's window before it asks for it.
constexpr int grantKeptMs = 60000;

using Task = KNuvCloudWidgetsIpcTaskBase;
using MsgHandler = KNuvCloudWidgetsIpcTaskMsgHandler;

// Gives the constructors of the different handler classes one common function type, which the
// table below can hold.
template<typename Handler>
MsgHandler *make(const MsgHandler::Origin &origin)
{
    return new Handler(origin);
}

// A message type without a row here is ignored. Results and signs of life never reach the table,
// since handleMsg() deals with them first.
constexpr struct
{
    Task::TaskType type;
    MsgHandler *(*create)(const MsgHandler::Origin &);
} msgHandlerFactories[] = {
    {Task::TaskType_ShowWidget, make<KNuvCloudWidgetsIpcTaskMsgHandler_ShowWidget>},
    {Task::TaskType_CloseWidget, make<KNuvCloudWidgetsIpcTaskMsgHandler_CloseWidget>},
    {Task::TaskType_CloseAllWidget, make<KNuvCloudWidgetsIpcTaskMsgHandler_CloseAllWidget>},
    {Task::TaskType_RegisterProxyProperty,
     make<KNuvCloudWidgetsIpcTaskMsgHandler_RegisterProxyInfo>},
    {Task::TaskType_RegisterExistWidgets,
     make<KNuvCloudWidgetsIpcTaskMsgHandler_RegisterExistWidgets>},
    {Task::TaskType_UnRegisterWidgetProperty,
     make<KNuvCloudWidgetsIpcTaskMsgHandler_UnRegisterWidgetProperty>},
    {Task::TaskType_NotifyClientCloseWidget,
     make<KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientCloseWidget>},
    {Task::TaskType_NotifyClientActiveWidget,
     make<KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientActiveWidget>},
    {Task::TaskType_NotifyClientShowWidget,
     make<KNuvCloudWidgetsIpcTaskMsgHandler_NotifyClientShowWidget>},
    {Task::TaskType_NotifyWidgetCloseResult,
     make<KNuvCloudWidgetsIpcTaskMsgHandler_NotifyWidgetCloseResult>},
    {Task::TaskType_ChangeWidgetCloseAble,
     make<KNuvCloudWidgetsIpcTaskMsgHandler_ChangeWidgetCloseAble>},
    {Task::TaskType_GetIsExistWidget, make<KNuvCloudWidgetsIpcTaskMsgHandler_GetIsExistWidget>},
    {Task::TaskType_ClaimShowWidget, make<KNuvCloudWidgetsIpcTaskMsgHandler_ClaimShowWidget>},
};

// Takes ownership of the task: the caller is deleted once onResult() returns, so nobody may use it
// afterwards. A null pointer or another kind of task is left alone.
void finishCaller(QObject *task, bool ok, const QJsonObject &result)
{
    const std::unique_ptr<KNuvCloudWidgetsIpcTaskCaller> caller(
        qobject_cast<KNuvCloudWidgetsIpcTaskCaller *>(task));
    if (caller)
        caller->onResult(ok, result);
}

} // namespace

KNuvCloudWidgetsIpcHandler::KNuvCloudWidgetsIpcHandler(KNuvCloudMsgHelper *msgHelper,
                                                       QObject *parent)
    : QObject(parent)
    , m_msgHelper(msgHelper)
{
    if (qApp)
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { stopChecking(); });
}

void KNuvCloudWidgetsIpcHandler::sendMsg(qint64 socketId, const QString &message)
{
    m_msgHelper->sendMsg(socketId, message);
}

// The message is handled later, from the event loop, and not inside the call that posts it. The
// lambda holds its own copy of the text, and is dropped if this object is destroyed first.
void KNuvCloudWidgetsIpcHandler::postMsg(qint64 socketId, const QString &message)
{
    QMetaObject::invokeMethod(
        this, [this, socketId, message] { handleMsg(socketId, message); }, Qt::QueuedConnection);
}

bool KNuvCloudWidgetsIpcHandler::isProxyLive(const QString &proxyId) const
{
    // An unknown proxy is not added to the map by this lookup; it yields a default entry, whose
    // socket id is put to the same test.
    return m_msgHelper->isSocketValid(m_proxies.value(proxyId).socketId);
}

// Removes all entries with this id, as the registry may list a window more than once, and tells
// whether there were any.
bool KNuvCloudWidgetsIpcHandler::removeWidget(const QString &widgetId)
{
    const auto removed =
        std::remove_if(m_widgets.begin(), m_widgets.end(),
                       [&](const WidgetProperty &widget) { return widget.WidgetId == widgetId; });
    const bool found = removed != m_widgets.end();
    m_widgets.erase(removed, m_widgets.end());
    return found;
}

// The window leaves m_widgets at once but stays in m_closing until it is withdrawn. If its process
// dies before that, forgetConnection() still finds it there and can answer its caller.
void KNuvCloudWidgetsIpcHandler::closeWidget(const WidgetProperty &widget)
{
    (new KNuvCloudWidgetsIpcTaskCaller_NotifyClientCloseWidget(this, widget))
        ->sendTask(m_proxies.value(widget.OwnerId).socketId);
    removeWidget(widget.WidgetId);
    // Clears an older entry for the same window, so that m_closing lists it once.
    onWindowWithdrawn(widget.WidgetId);
    m_closing.append(widget);
}

void KNuvCloudWidgetsIpcHandler::onWindowWithdrawn(const QString &widgetId)
{
    m_closing.erase(
        std::remove_if(m_closing.begin(), m_closing.end(),
                       [&](const WidgetProperty &widget) { return widget.WidgetId == widgetId; }),
        m_closing.end());
}

// `passed` may be empty. It hears true once the report has been handed to the sending task, and
// false when the report is dropped. A kept report comes through here again when its proxy
// registers, and is kept anew if that proxy is gone by then.
void KNuvCloudWidgetsIpcHandler::passCloseReport(const CloseReport &report,
                                                 std::function<void(bool)> passed)
{
    if (isProxyLive(report.proxyId)) {
        (new KNuvCloudWidgetsIpcTaskCaller_NotifyWidgetCloseResult(this, report))
            ->sendTask(m_proxies.value(report.proxyId).socketId);
        if (passed)
            passed(true);
        return;
    }
    // An estimate for the budget: ids count two bytes a character, as QString stores them, and the
    // objects their compact JSON. Two ids of 36 characters with two empty objects count 144 + 2 +
    // 2 = 148 bytes.
    const qint64 bytes = 2 * (report.proxyId.size() + report.widgetId.size())
        + QJsonDocument(report.widgetArgs).toJson(QJsonDocument::Compact).size()
        + QJsonDocument(report.closeResult).toJson(QJsonDocument::Compact).size();
    const bool kept = keep(
        report.proxyId, KeptKind::Result, bytes,
        [this, report, passed] { passCloseReport(report, passed); },
        [report, passed] {
            LOG_PLAIN("close result of %1 dropped: proxy %2 did not register again",
                      report.widgetId, report.proxyId);
            if (passed)
                passed(false);
        });
    if (!kept) {
        LOG_CLASS("close result of %1 dropped: too much is kept for proxies not connected",
                  report.widgetId);
        if (passed)
            passed(false);
        return;
    }
    LOG_CLASS("close result of %1 kept until proxy %2 registers", report.widgetId, report.proxyId);
}

// Unlike `passed` in passCloseReport(), `answer` must not be empty, since a refusal calls it
// without a check.
void KNuvCloudWidgetsIpcHandler::passClaim(const ShowClaim &claim, std::function<void(bool)> answer)
{
    if (isProxyLive(claim.callerId)) {
        ShowClaim forwarded = claim;
        // The requester's limit ends 5 s before the server's own wait of 30 s does.
        forwarded.grantBefore = QDeadlineTimer(claimGrantLimitMs).deadline();
        (new KNuvCloudWidgetsIpcTaskCaller_ClaimShowWidget(this, forwarded, claimForwardLimitMs,
                                                           answer))
            ->sendTask(m_proxies.value(claim.callerId).socketId);
        return;
    }
    const qint64 bytes = 2 * (claim.callerId.size() + claim.widgetId.size() + claim.claimId.size());
    const bool kept = keep(
        claim.callerId, KeptKind::Claim, bytes, [this, claim, answer] { passClaim(claim, answer); },
        [claim, answer] {
            LOG_PLAIN("claim of %1 refused: requester %2 did not register", claim.widgetId,
                      claim.callerId);
            answer(false);
        });
    if (!kept) {
        LOG_CLASS("claim of %1 refused: too many claims wait for requesters not connected",
                  claim.widgetId.left(64));
        answer(false);
    }
}

void KNuvCloudWidgetsIpcHandler::recordGrant(const ShowClaim &claim, qint64 claimantSocketId)
{
    // Grants have no timer of their own, so expired ones are swept out whenever a new one is
    // recorded.
    m_grants.erase(std::remove_if(m_grants.begin(), m_grants.end(),
                                  [](const Grant &grant) { return grant.expiry.hasExpired(); }),
                   m_grants.end());
    const Grant grant{claim, claimantSocketId, QDeadlineTimer(grantKeptMs)};
    // If the claimant's connection has already ended, no later forgetConnection() would find this
    // grant, so it is ended here instead of being stored.
    if (!m_msgHelper->isSocketValid(claimantSocketId))
        return endGrant(grant, "before the grant reached it");
    m_grants.append(grant);
}

// Once announced, the window is no longer covered by its grant. If the grant stayed, the end of
// the claimant's process could bring the requester a second, empty report.
void KNuvCloudWidgetsIpcHandler::onWindowAnnounced(const QString &widgetId)
{
    m_grants.erase(
        std::remove_if(m_grants.begin(), m_grants.end(),
                       [&](const Grant &grant) { return grant.claim.widgetId == widgetId; }),
        m_grants.end());
}

// The requester gets a close report with empty arguments and an empty result, which takes the
// usual way and is kept if the requester is not connected.
void KNuvCloudWidgetsIpcHandler::endGrant(const Grant &grant, const QString &why)
{
    LOG_CLASS("claim of %1 ended with the process of its claimant, %2", grant.claim.widgetId, why);
    passCloseReport(
        {false, grant.claim.callerId, grant.claim.widgetType, grant.claim.widgetId, {}, {}});
}

// Results and claims have separate budgets, so that neither can crowd out the other. On false
// nothing has been stored and neither `pass` nor `drop` will run, so the caller has to give the
// answer itself.
bool KNuvCloudWidgetsIpcHandler::keep(const QString &proxyId, KeptKind kind, qint64 bytes,
                                      std::function<void()> pass, std::function<void()> drop)
{
    const qint64 budget = kind == KeptKind::Claim ? keptClaimBytes : keptResultBytes;
    if (m_keptBytes[int(kind)] + bytes > budget)
        return false;
    m_keptBytes[int(kind)] += bytes;
    const int limitMs = kind == KeptKind::Claim ? claimKeptLimitMs : keptLimitMs;
    m_kept.append(
        {proxyId, std::move(pass), std::move(drop), QDeadlineTimer(limitMs), kind, bytes});
    // Each entry brings a timer, but the timer is not tied to it: when it fires, whatever has
    // expired by then goes. For an entry passed on earlier it finds nothing to do.
    QTimer::singleShot(limitMs, this, &KNuvCloudWidgetsIpcHandler::forgetExpiredMessages);
    return true;
}

// Counts afresh instead of subtracting, because a callback run by the loops below may itself have
// kept something new.
void KNuvCloudWidgetsIpcHandler::countKeptBytes()
{
    m_keptBytes[int(KeptKind::Result)] = m_keptBytes[int(KeptKind::Claim)] = 0;
    for (const Kept &entry : qAsConst(m_kept))
        m_keptBytes[int(entry.kind)] += entry.bytes;
}

void KNuvCloudWidgetsIpcHandler::passKeptMessages(const QString &proxyId)
{
    // The list is taken out first, since pass() may call keep() and append to m_kept during the
    // loop. An entry added that way is not visited in this round.
    const QList<Kept> kept = std::exchange(m_kept, {});
    for (const Kept &entry : kept) {
        if (entry.proxyId == proxyId)
            entry.pass();
        else
            m_kept.append(entry);
    }
    countKeptBytes();
}

// As in passKeptMessages(), the list is emptied before the loop, because drop() runs a callback
// from outside that may keep further messages.
void KNuvCloudWidgetsIpcHandler::forgetExpiredMessages()
{
    const QList<Kept> kept = std::exchange(m_kept, {});
    for (const Kept &entry : kept) {
        if (entry.expiry.hasExpired())
            entry.drop();
        else
            m_kept.append(entry);
    }
    countKeptBytes();
}

void KNuvCloudWidgetsIpcHandler::forgetConnection(qint64 socketId)
{
    // The proxies are erased first: the ids in `gone` decide which windows have ended, and reports
    // sent further down must not find these proxies connected.
    QStringList gone;
    for (auto it = m_proxies.begin(); it != m_proxies.end();) {
        if (it->socketId == socketId) {
            gone.append(it.key());
            it = m_proxies.erase(it);
        } else {
            ++it;
        }
    }
    QList<WidgetProperty> ended;
    // Splits each list: windows of the lost proxies move to `ended`, the others return in their
    // old order. m_closing is included because a window that was told to close may not have
    // reported its result yet.
    for (QList<WidgetProperty> *list : {&m_widgets, &m_closing}) {
        for (const WidgetProperty &widget : std::exchange(*list, {}))
            (gone.contains(widget.OwnerId) ? ended : *list).append(widget);
    }
    // A report is owed only if the caller handles the result and did not go with the same
    // connection.
    QStringList answered;
    for (const WidgetProperty &widget : qAsConst(ended)) {
        // The registry may list a window twice.
        if (!widget.HandleResultByCaller || gone.contains(widget.CallerId)
            || answered.contains(widget.WidgetId)) {
            continue;
        }
        answered.append(widget.WidgetId);
        LOG_CLASS("window of %1 ended with the process of its owner %2", widget.WidgetId,
                  widget.OwnerId);
        passCloseReport(
            {false, widget.CallerId, widget.WidgetType, widget.WidgetId, widget.WidgetArgs, {}});
    }
    // Grants of other claimants are put back. Those of this connection are dropped, and only one
    // that has not expired and whose requester is still there leads to a report.
    for (const Grant &grant : std::exchange(m_grants, {})) {
        if (grant.claimantSocketId != socketId)
            m_grants.append(grant);
        else if (!grant.expiry.hasExpired() && !gone.contains(grant.claim.callerId))
            endGrant(grant, "before it announced the window");
    }
}

void KNuvCloudWidgetsIpcHandler::handleMsg(qint64 socketId, const QString &text)
{
    const std::optional<TaskMessage> message = TaskMessage::parse(text);
    if (!message)
        return;

    if (message->type == Task::TaskType_InvokeResult)
        return finishCaller(getTask(message->taskId, true), message->ok, message->result);

    if (message->type == Task::TaskType_ReportAlive) {
        // The task is only looked at here and not taken over as for a result, because its result
        // is still to come.
        QObject *task = getTask(message->taskId, false);
        if (const auto *caller = qobject_cast<KNuvCloudWidgetsIpcTaskCaller *>(task))
            extendTask(message->taskId, caller->timeoutMs());
        return;
    }

    for (const auto &factory : msgHandlerFactories) {
        if (factory.type == message->type)
            return factory.create({this, socketId, message->taskId})->handle(message->params);
    }
}

// The counterpart of finishCaller() for a task whose answer did not come in time: it too owns the
// caller and deletes it after the call.
void KNuvCloudWidgetsIpcHandler::onTaskTimeout(QObject *task)
{
    const std::unique_ptr<KNuvCloudWidgetsIpcTaskCaller> caller(
        qobject_cast<KNuvCloudWidgetsIpcTaskCaller *>(task));
    if (caller)
        caller->onTimeout();
}
