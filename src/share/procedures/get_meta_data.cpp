#include "share/procedures/get_meta_data.h"

#include "zephclient/service_call.h"

KNuvShareGetMetaData::KNuvShareGetMetaData(QObject *parent)
    : KNuvShareMetaDataBase("GetMetaData", parent)
{
}

void KNuvShareGetMetaData::doProcedure()
{
    callServiceOrFail("getFileInfoV5", m_query.arguments(), this, "slot_getMetaData");
}

void KNuvShareGetMetaData::slot_getMetaData(bool ok, const QString &, const ZephIpcResult &result)
{
    echoResetPageSize();
    const ServiceReply reply(ok, result);
    if (!acceptReply(reply, "metadata"))
        return;
    buildProvideToWebData(reply.response());
    finishProcedure(true, m_out);
}
