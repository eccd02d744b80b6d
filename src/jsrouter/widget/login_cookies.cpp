#include "jsrouter/widget/login_cookies.h"

#include "core/page_browser.h"
#include "jsrouter/page_loading.h"

#include <ozmlite/app/platform.h>
#include <ozmlite/web/web_engine.h>

using namespace KCloudModuleUtil;

namespace JsEnvirionment {
namespace {

struct Site
{
    QString url;
    bool secureCookies;
};

QList<Site> signedInSites()
{
    return {{getDomainUrl("plus"), false},
            {getDomainBaseUrl("marlo"), !ozmlite::isSupported(ozmlite::PlainHttpCloud)},
            {getDomainUrl("qoz"), false}};
}

} // namespace

void setDomainCookies(KxWebViewContainer *container, const QString &sessionId)
{
    const QByteArray sid = sessionId.toUtf8();
    const QByteArray userAgent = KxUserAgentUtil::getUserAgent().toUtf8();
    WebCookie secondSid = sessionCookie(sid, false);
    secondSid.name = "nuv_sids";

    for (const auto &[url, secure] : signedInSites()) {
        for (const WebCookie &cookie :
             {WebCookie{"duviduzez_corvane", "true"}, sessionCookie(sid, secure),
              userAgentCookie(userAgent, secure), secondSid, apiVersionCookie()})
            setWebCookie(container, url, cookie);
    }
}

bool mayKnowSessionId(const QUrl &page)
{
    const QList<Site> sites = signedInSites();
    const auto holdsPage = [&](const Site &site) {
        return ('.' + page.host()).endsWith('.' + QUrl(site.url).host());
    };
    // The host alone is not enough: anyone may listen on another of its ports.
    return page.isLocalFile()
        || (ozmlite::isTrustedPage(page) && std::any_of(sites.begin(), sites.end(), holdsPage));
}

} // namespace JsEnvirionment
