#include "share/procedures/meta_data_base.h"

#include "core/switches.h"

bool KNuvShareMetaDataBase::checkParam()
{
    m_query.fileId = textParam("fileId");
    m_query.from = textParam("from");
    m_query.include = textParam("include");
    m_query.review = m_params.value("review").toBool();
    m_query.withLink = m_params.value("withLink").toBool();
    m_query.bGetCooperationFlag = textFlagParam("bGetCooperationFlag");
    m_provideWebData = needProvideWebData(m_params);
    return require(!m_query.fileId.isEmpty(), "param error, fileId empty");
}

bool KNuvShareMetaDataBase::acceptReply(const ServiceReply &reply, const QString &webDataKey)
{
    // The sync-assist panel takes its page even from a refusal, and shows no toast of ours.
    const bool isLenient = KCloudModuleUtil::isSyncAssistMode();
    const bool accepted =
        reply.readable() || (isLenient && reply.delivered() && !isViolation(reply.resultCode()));
    if (m_provideWebData) {
        m_out["provideToWebData"] =
            QJsonObject{{webDataKey, accepted ? reply.response() : QJsonValue()}};
    }
    if (accepted)
        return true;
    if (!isLenient)
        return requireResponse(reply, "getMetaData");

    if (reply.delivered()) {
        setViolation();
        setViolationPage(m_query.fileId);
    }
    finishProcedure(false, m_out);
    return false;
}
