#include "share/webpages/account_cookies.h"

#include "core/page_browser.h"
#include "core/web_cookies.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/app/core_application.h>
#include <ozmlite/app/domain_mgr.h>
#include <ozmlite/web/web_engine.h>

using namespace KCloudModuleUtil;

QString domainUrlByKey(const QString &key)
{
    return key.isEmpty() ? QString() : getDomainUrl(key);
}

QByteArray encodedUserAgent()
{
    return KxUserAgentUtil::getUserAgent().toUtf8().toBase64(QByteArray::Base64UrlEncoding);
}

void setSidCookie(KxWebViewContainer *container, const QString &address, const QByteArray &value)
{
    const bool secure = address.startsWith("https", Qt::CaseInsensitive);
    setWebCookie(container, address, sessionCookie(value, secure));
}

void setUaCookie(KxWebViewContainer *container, const QString &address, const QByteArray &value)
{
    setWebCookie(container, address, userAgentCookie(value, false));
}

bool setAccountCookies(KxWebViewContainer *container, const QString &onlineDocsAddress)
{
    const KDomainMgr *domains = KCoreApplication::getDomainMgr();
    const KCloudUserInfo user = KZephUtil::instance()->userInfo();
    if (!container || !domains || !user.valid || user.sessionId.isEmpty())
        return false;

    for (const QString &address :
         {domains->getDriveUrl(), domains->getAccountUrl(), onlineDocsAddress}) {
        setSidCookie(container, address, user.sessionId.toUtf8());
        setUaCookie(container, address, encodedUserAgent());
    }
    return true;
}
