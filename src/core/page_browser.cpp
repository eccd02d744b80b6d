#include "core/page_browser.h"

#include <ozmlite/app/core_application.h>
#include <ozmlite/app/dc_info.h>
#include <ozmlite/app/domain_mgr.h>
#include <ozmlite/app/json_helper.h>
#include <pelo/dirs.h>
#include <pelo/process.h>

#include <QUrl>

namespace KCloudModuleUtil {

QString getDomainUrl(const QString &domainKey)
{
    const KDomainMgr *domains = KCoreApplication::getDomainMgr();
    return domains ? domains->getDomainUrl(domainKey) : QString();
}

QString getDomainBaseUrl(const QString &domainKey)
{
    const QUrl url(getDomainUrl(domainKey));
    return url.isEmpty() ? QString() : url.scheme() + "://" + url.host();
}

bool launchPageBrowser(const QByteArray &payload)
{
    const QString page = QString("plugin://pageBrowser?%1").arg(QLatin1String(payload.toBase64()));
    return pelo::ksafe::KProcess::StartDetach(pelo::dirs::launchExePath(),
                                              {"/andromir", page, "/:showtofront"});
}

bool isBrowserAddress(const QString &url)
{
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty() && (scheme == "http" || scheme == "https");
}

bool openInPageBrowser(const QString &url, bool showToolbar)
{
    // Other schemes would have the browser run script or show the user's files.
    if (!isBrowserAddress(url))
        return false;
    return launchPageBrowser(
        JsonHelper::convertQJsonToString({{"url", url}, {"toolbar", showToolbar}}).toUtf8());
}

bool openFeedbackPage(const QString &appName, const QString &productId, const QString &productName,
                      const QString &unitId, bool toFeedback)
{
    if (!KCoreApplication::getDomainMgr())
        return false;

    QStringList query{
        "app_type=client",
        "app_name=" + QUrl::toPercentEncoding(appName),
        "product_id=" + productId,
        "product_name=" + QUrl::toPercentEncoding(productName),
        "app_dist=" + KDcInfoCDetail::getMC(),
        "app_guid=" + KDcInfoCDetail::getGuid(),
        "app_hdid=" + KDcInfoCDetail::getHdid2(),
        "app_version=" + KDcInfoCDetail::getVersion(),
    };
    if (!unitId.isEmpty())
        query << "unit_id=" + unitId;
    if (toFeedback)
        query << "tofeedback=true";
    return openInPageBrowser(getDomainUrl("get") + "/feedback/pc?" + query.join('&'), false);
}

} // namespace KCloudModuleUtil
