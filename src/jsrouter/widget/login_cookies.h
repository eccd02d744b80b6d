#pragma once

#include <QUrl>

class KxWebViewContainer;

namespace JsEnvirionment {

// Signs the web widgets in at the sites that they use. An empty session id signs them out.
void setDomainCookies(KxWebViewContainer *container, const QString &sessionId);

// Whether the page is local or on one of those sites.
bool mayKnowSessionId(const QUrl &page);

} // namespace JsEnvirionment
