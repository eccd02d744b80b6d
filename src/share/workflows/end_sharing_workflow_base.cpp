/*
 * Ends a workflow that takes a share back: stores the step's result, adds what the dialog does
 * next, and emits the output.
 */
#include "share/workflows/end_sharing_workflow_base.h"

#include "core/switches.h"
#include "share/common/share_source.h"
#include "share/workflows/workflow_output.h"

using namespace WorkFlowOutput;

void KNuvShareEndSharingWorkFlowBase::finishStep(bool ok, const QString &result,
                                                 ShareEnum::PageWorkFlow next,
                                                 ShareEnum::PageAction actionInDocument)
{
    takeResult(result);
    // After a failure no follow-up is added, but the output is still emitted, so the receiver
    // learns of it.
    if (ok) {
        const bool isInDocument = KCloudModuleUtil::isSyncAssistMode()
            && KNuvShare::currentShareSource() == ShareEnum::RozuraVadiv;
        if (isInDocument)
            addData(m_out, nextAction(actionInDocument));
        else
            setNextWorkFlow(m_out, next);
    }
    emit sig_dataChanged(ok, m_out);
}
