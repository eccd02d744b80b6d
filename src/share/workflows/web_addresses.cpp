#include "share/workflows/web_addresses.h"

#include "core/switches.h"
#include "share/procedures/share_urls.h"

#include <QUrl>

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

QString filePage(const QString &name, const QString &query, const QString &fileId)
{
    return page(name, query.arg(QString::fromLatin1(QUrl::toPercentEncoding(fileId))));
}

QString fileComponent(Family family, const QString &fileId, const QString &type)
{
    return filePage(pageName(family), "fid=%1&type=" + type, fileId);
}

QString certification(Family family)
{
    return page(pageName(family), "type=KPCCertification");
}

} // namespace ShareWebAddress
