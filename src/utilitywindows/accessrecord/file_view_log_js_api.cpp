#include "utilitywindows/accessrecord/file_view_log_js_api.h"

#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/core_application.h>
#include <pelo/settings.h>

namespace {

quint64 timeOf(const QJsonValue &value)
{
    const double time = value.toDouble();
    return time > 0 && time < 0x1p64 ? quint64(time) : 0;
}

} // namespace

FileViewLogArgs FileViewLogArgs::fromJson(const QJsonObject &args)
{
    FileViewLogArgs file;
    file.fileId = args["fileId"].toString();
    file.groupId = args["groupId"].toString();
    file.fileName = args["fileName"].toString();
    file.filePath = args["filePath"].toString();
    file.isShareFile = args["bIsShareFile"].toBool();
    file.linkPermission = args["nLinkPermission"].toInt();
    file.linkCreateTime = timeOf(args["nLinkCreateTime"]);
    file.linkExpireTime = timeOf(args["nLinkExpireTime"]);
    return file;
}

void KNuvCloudFileViewLogJsApi::getFileData(KxWebViewJSContext &context)
{
    context.setOk();
    context.setResults({{"fileId", m_file.fileId},
                        {"groupId", m_file.groupId},
                        {"fileName", m_file.fileName},
                        {"isShareFile", m_file.isShareFile},
                        {"link_permission", m_file.linkPermission}});
    context.result()["link_createTime"] = Json::UInt64(m_file.linkCreateTime);
    context.result()["link_expireTime"] = Json::UInt64(m_file.linkExpireTime);
}

void KNuvCloudFileViewLogJsApi::shareFile(KxWebViewJSContext &)
{
    emit sig_shareFile();
}

void KNuvCloudFileViewLogJsApi::cancelShareFile(KxWebViewJSContext &)
{
    emit sig_cancelShareFile();
}

void KNuvCloudFileViewLogJsApi::getEnableCorpVipUpgrade(KxWebViewJSContext &context)
{
    static const bool enabled =
        pelo::KNUVCloudSettings().value("usercenter/EnableCorpVipUpgrade").toBool();
    context.setOk();
    context.setResult("enable", enabled);
}

void KNuvCloudFileViewLogJsApi::getShareVisitGt3AccessRecord(KxWebViewJSContext &context)
{
    const KCloudSvrProxy *proxy = KCoreApplication::getCloudSvrProxy();
    const bool hasPrivileges = proxy && proxy->enableCloudPrivilegeV2();
    context.setResult("shareVisitGt3",
                      hasPrivileges ? proxy->getCloudPrivilege("share_visit_gt3") : 0);
}
