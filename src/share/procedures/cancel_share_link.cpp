#include "share/procedures/cancel_share_link.h"

#include "zephclient/service_call.h"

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
    nuv::zeph::CancelFileShareArg request;
    request.userId = KZephUtil::instance()->getUserId().toStdString();
    request.groupId = m_groupId.toStdString();
    request.fileId = m_fileId.toStdString();
    sendRequestOrFail("cancelFileShare", request, this, "slot_cancelFileShare");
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
