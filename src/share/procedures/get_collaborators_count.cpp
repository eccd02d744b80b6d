#include "share/procedures/get_collaborators_count.h"

#include "zephclient/service_call.h"

KNuvShareGetCollaboratorsCount::KNuvShareGetCollaboratorsCount(QObject *parent)
    : KNuvShareProcedureBase("GetCollaboratorsCount", parent)
{
}

bool KNuvShareGetCollaboratorsCount::checkParam()
{
    m_linkId = textParam("linkId");
    return require(!m_linkId.isEmpty(), "param error");
}

void KNuvShareGetCollaboratorsCount::doProcedure()
{
    callServiceOrFail("getCollaboratorsCount", {{"sid", m_linkId}}, this,
                      "slot_getCollaboratorsCount");
}

void KNuvShareGetCollaboratorsCount::slot_getCollaboratorsCount(bool ok, const QString &,
                                                                const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    if (isCode(reply.resultCode(), "ok"))
        return finishProcedure(true, reply.response());

    handleServerResult(reply.response(), tr("getCollaboratorsCountFinsih failed"));
    if (!ok)
        setNetworkErrorToast();
    finishProcedure(false, m_out);
}
