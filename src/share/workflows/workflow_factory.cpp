#include "share/workflows/workflow_factory.h"

#include "share/workflows/cancel_share_workflow.h"
#include "share/workflows/operation_trigger_workflow.h"
#include "share/workflows/page_switch_refresh_workflow.h"
#include "share/workflows/pre_checkout_info_workflow.h"
#include "share/workflows/real_name_authentication_workflow.h"
#include "share/workflows/refresh_share_workflow.h"
#include "share/workflows/send_colla_real_file_workflow.h"
#include "share/workflows/stop_collaboration_workflow.h"
#include "share/workflows/trigger_share_workflow.h"
#include "share/workflows/update_permission_workflow.h"

KNuvShareWorkFlowBase *KNuvShare::createWorkFlow(ShareEnum::PageWorkFlow kind, QObject *parent)
{
    switch (kind) {
    case ShareEnum::TriggerShare:
        return new KNuvShareTriggerShareWorkFlow(parent);
    case ShareEnum::PageSwitchRefresh:
        return new KNuvSharePageSwitchRefreshWorkFlow(parent);
    case ShareEnum::RefreshShare:
        return new KNuvShareRefreshShareWorkFlow(parent);
    case ShareEnum::OperationTrigger:
        return new KNuvShareOperationTriggerWorkFlow(parent);
    case ShareEnum::SendCollaRealFile:
        return new KNuvShareSendCollaRealFileWorkFlow(parent);
    case ShareEnum::UpdatePermission:
        return new KNuvShareUpdatePermissionWorkFlow(parent);
    case ShareEnum::CancelShare:
        return new KNuvShareCancelShareWorkFlow(parent);
    case ShareEnum::RealNameAuthentication:
        return new KNuvShareRealNameAuthenticationWorkFlow(parent);
    case ShareEnum::PreCheckoutInfo:
        return new KNuvSharePreCheckoutInfoWorkFlow(parent);
    case ShareEnum::StopCollaboration:
        return new KNuvShareStopCollaborationWorkFlow(parent);
    default:
        return nullptr;
    }
}
