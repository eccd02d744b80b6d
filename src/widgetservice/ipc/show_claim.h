#pragma once

// A process that the server has chosen to carry out a request asks the requester first, since the
// requester shows the window itself once it has waited long enough. The first to claim a request
// that is still waiting gets it; everyone else, the requester included, then leaves it alone.

#include "widgetservice/ipc/task_caller.h"
#include "widgetservice/ipc/task_msg_handler.h"
#include "widgetservice/widget_def.h"

#include <functional>

struct ShowClaim
{
    static ShowClaim fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool isValid() const;

    // On the leg from the claiming process to the server; the server passes it on to the
    // requester's process.
    bool fromClient;
    QString callerId;
    WidgetTypeDef::Type widgetType;
    QString widgetId;
    // The same for each attempt of one claim, so that an attempt repeated on a new connection is
    // granted again.
    QString claimId;
    // On the leg to the requester: the moment of the system's steady clock, in milliseconds, after
    // which the server no longer waits for the answer, so a requester that was stopped refuses.
    // 0 for none.
    qint64 grantBefore = 0;
    // Whether the claiming process is the server: where it ends, so does its connection, and the
    // requester learns of it from the next server. Any other claimant tells the next server
    // itself once it has found it, which may take as long as it is stopped.
    bool claimantServes = false;
};

class KNuvCloudWidgetsIpcTaskCaller_ClaimShowWidget : public KNuvCloudWidgetsIpcTaskCaller
{
public:
    KNuvCloudWidgetsIpcTaskCaller_ClaimShowWidget(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                                  const ShowClaim &claim, int limitMs,
                                                  std::function<void(bool)> answer);
    void onResult(bool ok, const QJsonObject &result) override;

private:
    const std::function<void(bool)> m_answer;
};

KNUV_DECLARE_MSG_HANDLER(KNuvCloudWidgetsIpcTaskMsgHandler_ClaimShowWidget);
