#include "share/procedures/get_share_link_info.h"

#include "core/switches.h"
#include "share/procedures/share_requests.h"
#include "zephclient/service_call.h"

KNuvShareGetShareLinkInfo::KNuvShareGetShareLinkInfo(QObject *parent)
    : KNuvShareProcedureBase("GetShareLinkInfo", parent)
{
}

bool KNuvShareGetShareLinkInfo::checkParam()
{
    m_fileId = textParam("fileId");
    m_provideWebData = needProvideWebData(m_params);
    return require(!m_fileId.isEmpty(), "param error, fileId empty");
}

void KNuvShareGetShareLinkInfo::doProcedure()
{
    KNuvShare::requestShareInfo(m_fileId, this);
}

void KNuvShareGetShareLinkInfo::slot_getShareInfoByIdV5(bool ok, const QString &,
                                                        const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    if (m_provideWebData) {
        m_out["provideToWebData"] =
            QJsonObject{{"links", reply.readable() ? reply.response() : QJsonValue()}};
    }
    if (reply.readable()) {
        buildProvideToWebData(reply.response());
        return finishProcedure(true, m_out);
    }

    if (KCloudModuleUtil::isSyncAssistMode())
        return finishProcedure(false, m_out);
    // A garbled answer gets the network text, not this one.
    if (!reply.garbled())
        setError("getShareInfoByIdV5 fail rpc");
    finishWithFailure(reply, "getShareInfoByIdV5");
}
