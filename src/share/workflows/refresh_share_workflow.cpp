#include "share/workflows/refresh_share_workflow.h"

#include "core/switches.h"
#include "share/workflows/workflow_output.h"
#include "usagereport/flow_events.h"

using WorkFlow = KNuvShareRefreshShareWorkFlow;

WorkFlow::KNuvShareRefreshShareWorkFlow(QObject *parent)
    : KNuvShareWorkFlowBase(ShareEnum::RefreshShare, parent)
{
}

void WorkFlow::doWorkFlow()
{
    startStep(ShareEnum::FetchShareBaseInfo, &WorkFlow::slot_fetchShareBaseInfoFinished);
}

void WorkFlow::slot_fetchShareBaseInfoFinished(bool ok, const QString &result)
{
    takeResult(result);
    const QJsonObject data = WorkFlowOutput::dataOf(m_out);
    if (ok && !data["link"].toObject().isEmpty()) {
        if (data.contains("linkId"))
            m_params["linkId"] = data["linkId"];
        if (!KCloudModuleUtil::isSyncAssistMode()) {
            startForwardedStep(ShareEnum::FetchCollaborators);
            startForwardedStep(ShareEnum::FetchSharePermissions);
        }
    }
    ShareDataCollectEvents::reportCooperateResult(ok, m_out);
    emit sig_dataChanged(ok, m_out);
}
