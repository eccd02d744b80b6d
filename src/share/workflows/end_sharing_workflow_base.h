#pragma once

#include "share/workflows/workflow_base.h"

// What the workflows that take a share back have in common.
class KNuvShareEndSharingWorkFlowBase : public KNuvShareWorkFlowBase
{
    Q_OBJECT

protected:
    using KNuvShareWorkFlowBase::KNuvShareWorkFlowBase;

    // After a success the dialog goes on with `next`; one that was opened from the document itself
    // in sync-assist mode performs `actionInDocument` instead.
    void finishStep(bool ok, const QString &result, ShareEnum::PageWorkFlow next,
                    ShareEnum::PageAction actionInDocument);
};
