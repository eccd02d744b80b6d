#include "share/workflows/web_addresses.h"

#include "core/switches.h"
#include "share/procedures/share_urls.h"

namespace ShareWebAddress {
namespace {

QString pageName(Family family)
{
    return family == Family::V3Common ? "shareV3Common" : "shareComponents";
}

} // namespace

Family requestedFamily(const QJsonObject &params)
{
    return params["showCollaborationWeb"].toBool() ? Family::V3Common : Family::Components;
}

Family familyInSyncAssist(const QJsonObject &params)
{
    return KCloudModuleUtil::isSyncAssistMode() ? requestedFamily(params) : Family::Components;
}

QString page(const QString &name, const QString &query)
{
    const QString base = getOnlineDocsBaseUrl();
    return base.isEmpty() ? QString() : QString("%1/pcsharefile/%2?%3").arg(base, name, query);
}

QString fileComponent(Family family, const QString &fileId, const QString &type)
{
    return page(pageName(family), QString("fid=%1&type=%2").arg(fileId, type));
}

QString certification(Family family)
{
    return page(pageName(family), "type=KPCCertification");
}

} // namespace ShareWebAddress
