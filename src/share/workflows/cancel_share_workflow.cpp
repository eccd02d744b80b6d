/*
 * Runs a single CancelShareLink step and leaves its result to the base's finishStep, which
 * requests either a refresh or the closing of the page.
 */
#include "share/workflows/cancel_share_workflow.h"

using WorkFlow = KNuvShareCancelShareWorkFlow;

WorkFlow::KNuvShareCancelShareWorkFlow(QObject *parent)
    : KNuvShareEndSharingWorkFlowBase(ShareEnum::CancelShare, parent)
{
}

void WorkFlow::doWorkFlow()
{
    startStep(ShareEnum::CancelShareLink, &WorkFlow::slot_cancelShareLinkFinished);
}

void WorkFlow::slot_cancelShareLinkFinished(bool ok, const QString &result)
{
    finishStep(ok, result, ShareEnum::RefreshShare, ShareEnum::Action_PageClose);
}
