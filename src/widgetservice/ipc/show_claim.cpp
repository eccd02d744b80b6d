#include "widgetservice/ipc/show_claim.h"

#include "core/log.h"
#include "widgetservice/ipc/ipc_handler.h"
#include "widgetservice/widgets_manager.h"

#include <QDeadlineTimer>
#include <QPointer>

ShowClaim ShowClaim::fromJson(const QJsonObject &json)
{
    return {
        json["fromClient"].toBool(),
        json["callerId"].toString(),
        WidgetTypeDef::Type(json["widgetType"].toInt()),
        json["widgetId"].toString(),
        json["claimId"].toString(),
        qint64(json["grantBefore"].toDouble()),
        json["claimantServes"].toBool(),
    };
}

QJsonObject ShowClaim::toJson() const
{
    return {
        {"fromClient", fromClient},
        {"callerId", callerId},
        {"widgetType", widgetType},
        {"widgetId", widgetId},
        {"claimId", claimId},
        {"grantBefore", double(grantBefore)},
        {"claimantServes", claimantServes},
    };
}

bool ShowClaim::isValid() const
{
    return !callerId.isEmpty() && !widgetId.isEmpty() && !claimId.isEmpty()
        && isWidgetTypeValid(widgetType);
}

KNuvCloudWidgetsIpcTaskCaller_ClaimShowWidget::KNuvCloudWidgetsIpcTaskCaller_ClaimShowWidget(
    KNuvCloudWidgetsIpcHandler *ipcHandler, const ShowClaim &claim, int limitMs,
    std::function<void(bool)> answer)
    : KNuvCloudWidgetsIpcTaskCaller(ipcHandler, TaskType_ClaimShowWidget, claim.toJson(), limitMs)
    , m_answer(std::move(answer))
{
}

void KNuvCloudWidgetsIpcTaskCaller_ClaimShowWidget::onResult(bool ok, const QJsonObject &)
{
    m_answer(ok);
}

void KNuvCloudWidgetsIpcTaskMsgHandler_ClaimShowWidget::handle(const QJsonValue &params)
{
    ShowClaim claim = ShowClaim::fromJson(params.toObject());
    if (!claim.isValid())
        return replyResult(false);

    if (!claim.fromClient) {
        if (claim.grantBefore > 0 && QDeadlineTimer::current().deadline() > claim.grantBefore) {
            LOG_CLASS("claim of %1 refused: it came after the server stopped waiting for it",
                      claim.widgetId);
            return replyResult(false);
        }
        return replyResult(KNuvCloudWidgetsManager::instance()->grantClaim(claim));
    }
    claim.fromClient = false;
    const QPointer<KNuvCloudWidgetsIpcTaskMsgHandler_ClaimShowWidget> self(this);
    const QPointer<KNuvCloudWidgetsIpcHandler> server(ipcHandler());
    ipcHandler()->passClaim(claim, [self, server, claim, claimant = socketId()](bool granted) {
        if (granted && server)
            server->recordGrant(claim, claimant);
        if (self)
            self->replyResult(granted);
    });
}
