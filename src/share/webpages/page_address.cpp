#include "share/webpages/page_address.h"

#include "core/share_url_gate.h"
#include "core/switches.h"
#include "share/common/share_options.h"
#include "share/procedures/share_urls.h"
#include "share/webpages/account_cookies.h"

#include <QUrlQuery>

using namespace KCloudModuleUtil;
using namespace KNuvShare;

namespace {

// Empty when the file cannot use it.
QString buildShareUrlV4(const QString &domain, const QJsonObject &initData,
                        const QJsonObject &webData)
{
    if (!canUseShareUrlV4(initData))
        return {};
    const QString address = appendShareMetadataQueryItems(
        appendShareFileQueryItems(QString("%1/kshare/nuv-web").arg(domain), initData), webData);
    return QUrlQuery(QUrl(address)).queryItemValue("fileid").isEmpty() ? QString() : address;
}

const char *sharedPagePattern(WebType webType, bool thirdGeneration)
{
    if (webType == WebType::Components) {
        return thirdGeneration ? "%1/pcsharefile/shareV3Common?source=newsharev3"
                               : "%1/pcsharefile/shareComponents?source=newsharev2";
    }
    return thirdGeneration ? "%1/pcsharefile/shareV3?source=newsharev3"
                           : "%1/pcsharefile/newSettings?source=newsharev2";
}

} // namespace

ShareAddress buildShareUrl(WebType webType, bool showCollaborationWeb, const QJsonObject &initData,
                           const QJsonObject &webData)
{
    const QString domain = domainUrlByKey("marlo");
    if (domain.isEmpty())
        return {};

    const bool thirdGeneration = isSyncAssistMode() && showCollaborationWeb;
    QString url;
    if (thirdGeneration && webType != WebType::Components)
        url = buildShareUrlV4(domain, initData, webData);
    const bool perFile = !url.isEmpty();
    if (!perFile)
        url = QString(sharedPagePattern(webType, thirdGeneration)).arg(domain);

    url = setUrlQueryItem(appendShareTraceQueryItems(url), "sharePermission",
                          initData.value("sharePermission").toString());
    static const QStringList exportList = readSharePanelExportList();
    return {withExportList(url, exportList), perFile};
}

QString withExportList(const QString &address, const QStringList &exportList)
{
    const QString kinds = exportList.join(',');
    return kinds.isEmpty() ? address : address + "&Share_panel_export=" + kinds;
}
