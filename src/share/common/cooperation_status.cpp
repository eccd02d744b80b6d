#include "share/common/cooperation_status.h"

#include "zephclient/service_call.h"

void KNuvShare::updateCooperationStatus(const QString &fileId, const QString &groupId)
{
    callService("updateCooperationStatus", {{"fileId", fileId}, {"groupId", groupId}});
}
