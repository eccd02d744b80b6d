/*
 * Sends one request that switches collaboration off for a link and turns the reply into the
 * procedure's result. checkParam has to run before doProcedure, since it stores the link id that
 * the request uses.
 */
#include "share/procedures/stop_collaboration.h"

#include "share/procedures/share_requests.h"
#include "zephclient/service_call.h"

KNuvShareStopCollaboration::KNuvShareStopCollaboration(QObject *parent)
    : KNuvShareProcedureBase("ShareStopCollaboration", parent)
{
}

bool KNuvShareStopCollaboration::checkParam()
{
    m_linkId = textParam("linkId");
    return require(!m_linkId.isEmpty(), "param error");
}

void KNuvShareStopCollaboration::doProcedure()
{
    KNuvShare::requestCollaborationSwitch(m_linkId, false, this, "slot_KNuvShareStopCollaboration");
}

void KNuvShareStopCollaboration::slot_KNuvShareStopCollaboration(bool ok, const QString &,
                                                                 const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    const QString code = reply.resultCode();
    // A usable reply is not enough: the result code must be "ok" as well. The two codes about
    // missing rights get their own text, and other failures, including an unusable reply, get the
    // advice to retry.
    if (reply.usable() && isCode(code, "ok"))
        return finishProcedure(true, m_out);

    setError(isCode(code, "notGroupMember") || isCode(code, "permissionDenied")
                 ? tr("No permission to close collaboration. Contact creator")
                 : tr("Cannot close collaboration now. Retry later"));
    setErrorToast(m_error);
    finishProcedure(false, m_out);
}
