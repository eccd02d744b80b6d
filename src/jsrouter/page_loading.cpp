#include "jsrouter/page_loading.h"

#include "core/page_browser.h"

#include <ozmlite/web/web_view_container.h>

namespace JsEnvirionment {

bool loadIfUsable(KxWebViewContainer *container, const QString &address)
{
    const QUrl url(address);
    if (!KCloudModuleUtil::isBrowserAddress(address) && !(url.isValid() && url.isLocalFile()))
        return false;

    if (container->isBrowserCreated())
        container->loadURL(url);
    else
        container->createBrowser(address, KxWebViewContainer::OpenLinksInView);
    return true;
}

KCloudModuleUtil::WebCookie apiVersionCookie()
{
    return {"web_widget_api_version", "1.1.0"};
}

QString onOneLine(QString text)
{
    return text.remove('\n').remove('\t').remove('\r');
}

} // namespace JsEnvirionment
