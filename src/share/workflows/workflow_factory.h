#pragma once

#include "share/workflows/workflow_base.h"

namespace KNuvShare {

// Null for the keys that have no workflow: EmptyFlow, FinishCertification, FinishUpload, OpenShare.
KNuvShareWorkFlowBase *createWorkFlow(ShareEnum::PageWorkFlow kind, QObject *parent);

} // namespace KNuvShare
