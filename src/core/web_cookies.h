#pragma once

#include <QByteArray>
#include <QString>

class KxWebViewContainer;

namespace KCloudModuleUtil {

// A cookie for a whole site.
struct WebCookie
{
    enum Lifetime { TwoWeeks, OneYear };

    QByteArray name;
    QByteArray value;
    bool secure = false;
    bool httpOnly = false;
    Lifetime lifetime = TwoWeeks;
};

// "nuv_sid", which script cannot read, and "nuvua".
WebCookie sessionCookie(const QByteArray &sessionId, bool secure);
WebCookie userAgentCookie(const QByteArray &userAgent, bool secure);

// Sets the cookie for the site at `address`, without waiting. A null container is ignored.
void setWebCookie(KxWebViewContainer *container, const QString &address, const WebCookie &cookie);

} // namespace KCloudModuleUtil
