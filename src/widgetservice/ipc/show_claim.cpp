#include "widgetservice/ipc/show_claim.h"

#include "widgetservice/ipc/ipc_handler.h"
#include "widgetservice/widgets_manager.h"

#include <QPointer>

ShowClaim ShowClaim::fromJson(const QJsonObject &json)
{
    return {
        json["fromClient"].toBool(),
        json["callerId"].toString(),
        WidgetTypeDef::Type(json["widgetType"].toInt()),
        json["widgetId"].toString(),
        json["claimId"].toString(),
    };
}

QJsonObject ShowClaim::toJson() const
{
    return {
        {"fromClient", fromClient}, {"callerId", callerId}, {"widgetType", widgetType},
        {"widgetId", widgetId},     {"claimId", claimId},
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
        return replyResult(
            KNuvCloudWidgetsManager::instance()->grantClaim(claim.widgetId, claim.claimId));
    }
    claim.fromClient = false;
    const QPointer<KNuvCloudWidgetsIpcTaskMsgHandler_ClaimShowWidget> self(this);
    ipcHandler()->passClaim(claim, [self](bool granted) {
        if (self)
            self->replyResult(granted);
    });
}
