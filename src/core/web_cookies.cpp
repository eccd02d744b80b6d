/*
 * Describes cookies as plain values and turns such a value into a network cookie in a web view's
 * store. A caller gets a WebCookie from one of the two makers and passes it to setWebCookie with
 * the address that supplies its domain.
 */
#include "core/web_cookies.h"

#include <ozmlite/app/domain_mgr.h>
#include <ozmlite/web/web_view_container.h>

#include <QDateTime>

namespace KCloudModuleUtil {

WebCookie sessionCookie(const QByteArray &sessionId, bool secure)
{
    return {"nuv_sid", sessionId, secure, true, WebCookie::TwoWeeks};
}

WebCookie userAgentCookie(const QByteArray &userAgent, bool secure)
{
    return {"nuvua", userAgent, secure, false, WebCookie::OneYear};
}

void setWebCookie(KxWebViewContainer *container, const QString &address, const WebCookie &cookie)
{
    if (!container)
        return;

    const QDateTime now = QDateTime::currentDateTime();
    QNetworkCookie built(cookie.name, cookie.value);
    built.setDomain(ozmlite::getDomainFromUrl(address));
    // The root path sends the cookie with requests for the whole site, not just for the address's
    // own directory.
    built.setPath("/");
    built.setSecure(cookie.secure);
    built.setHttpOnly(cookie.httpOnly);
    // Without an expiry date Qt would treat this as a session cookie.
    built.setExpirationDate(cookie.lifetime == WebCookie::OneYear ? now.addYears(1)
                                                                  : now.addDays(14));
    container->setCookie(address, built);
}

} // namespace KCloudModuleUtil
