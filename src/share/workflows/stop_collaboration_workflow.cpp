#include "share/workflows/stop_collaboration_workflow.h"

using WorkFlow = KNuvShareStopCollaborationWorkFlow;

WorkFlow::KNuvShareStopCollaborationWorkFlow(QObject *parent)
    : KNuvShareEndSharingWorkFlowBase(ShareEnum::StopCollaboration, parent)
{
}

void WorkFlow::doWorkFlow()
{
    startStep(ShareEnum::ShareStopCollaboration, &WorkFlow::slot_stopCollaborationFinished);
}

void WorkFlow::slot_stopCollaborationFinished(bool ok, const QString &result)
{
    finishStep(ok, result, ShareEnum::PreCheckoutInfo, ShareEnum::Action_StopCollaboration);
}
