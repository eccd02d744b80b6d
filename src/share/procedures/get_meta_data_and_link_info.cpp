#include "share/procedures/get_meta_data_and_link_info.h"

#include "core/switches.h"
#include "zephclient/service_call.h"

KNuvShareGetMetaDataAndLinkInfo::KNuvShareGetMetaDataAndLinkInfo(QObject *parent)
    : KNuvShareMetaDataBase("GetMetaDataAndLinkInfo", parent)
{
}

void KNuvShareGetMetaDataAndLinkInfo::doProcedure()
{
    ServiceArguments arguments = m_query.arguments();
    if (m_params.value("bLinkCheckCollaboration").toBool())
        arguments["bLinkCheckCollaboration"] = "true";
    callServiceOrFail("getFileInfoAndLinkInfoV3", arguments, this, "slot_getMetaDataAndLinkInfo");
}

void KNuvShareGetMetaDataAndLinkInfo::slot_getMetaDataAndLinkInfo(bool ok, const QString &,
                                                                  const ZephIpcResult &result)
{
    if (KCloudModuleUtil::isShareCoopV2())
        m_out.insert("resetPageSize", m_params.value("resetPageSize"));
    const ServiceReply reply(ok, result);
    if (!acceptReply(reply, "metadataandlinkinfo"))
        return;

    buildProvideToWebData(reply.response()["file_resp"].toObject());
    // What the link's answer lacks is then found among the parameters.
    for (auto entry = m_out.constBegin(); entry != m_out.constEnd(); ++entry)
        m_params.insert(entry.key(), entry.value());
    buildProvideToWebData(reply.response()["link_resp"].toObject());
    finishProcedure(true, m_out);
}
