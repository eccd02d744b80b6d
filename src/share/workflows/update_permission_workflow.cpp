#include "share/workflows/update_permission_workflow.h"

KNuvShareUpdatePermissionWorkFlow::KNuvShareUpdatePermissionWorkFlow(QObject *parent)
    : KNuvShareWorkFlowBase(ShareEnum::UpdatePermission, parent)
{
}

void KNuvShareUpdatePermissionWorkFlow::doWorkFlow()
{
    startForwardedStep(ShareEnum::SetPermission);
}
