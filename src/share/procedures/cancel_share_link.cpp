#include "share/procedures/cancel_share_link.h"

#include "share/procedures/share_requests.h"

KNuvShareCancelShareLink::KNuvShareCancelShareLink(QObject *parent)
    : KNuvShareProcedureBase("CancelShareLink", parent)
{
}

bool KNuvShareCancelShareLink::checkParam()
{
    m_fileId = textParam("fileId");
    m_groupId = textParam("groupId");
    return require(!m_fileId.isEmpty() && !m_groupId.isEmpty(), "param error");
}

void KNuvShareCancelShareLink::doProcedure()
{
    sendRequestOrFail("cancelFileShare", KNuvShare::cancelShareRequest(m_fileId, m_groupId), this,
                      "slot_cancelFileShare");
}

void KNuvShareCancelShareLink::slot_cancelFileShare(bool ok, const QString &,
                                                    const CancelFileShareResult &result)
{
    const ServiceReply reply(ok, result);
    if (reply.succeeded()) {
        m_page = ShareEnum::Page_Loading;
        setToast(ToastType::Success, tr("cancel share success"));
    } else if (reply.delivered()) {
        handleServerResult(reply.response().isEmpty() ? reply.plainRefusal() : reply.response(),
                           tr("cancel share failed"));
    } else {
        setNetworkErrorToast();
    }
    finishProcedure(reply.succeeded(), m_out);
}
