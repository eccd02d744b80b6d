#include "ozmlite/web/web_page.h"

#include "ozmlite/app/logger.h"
#include "ozmlite/web/web_profile.h"
#include "ozmlite/widgets/lite_style.h"

#include <QWebEngineHistory>
#include <QWebEngineSettings>

namespace ozmlite {

WebPage::WebPage(QObject *parent)
    : QWebEnginePage(WebProfile::instance(), parent)
{
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    // Brings every unknown scheme to acceptNavigationRequest, which lets none through.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    // Pages measure in the device-independent lengths that their windows are scaled from.
    setZoomFactor(KLiteStyle::dpiScaled(1));
}

QUrl WebPage::documentUrl() const
{
    return history()->count() > 0 ? history()->currentItem().url() : QUrl();
}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool)
{
    static const QStringList ownSchemes = {"http", "https", "file", "about", "data", "blob"};
    if (m_opener) {
        emit m_opener->outsideRequested(url, true);
        deleteLater();
        return false;
    }
    if (ownSchemes.contains(url.scheme()))
        return true;
    emit outsideRequested(url, false);
    return false;
}

QWebEnginePage *WebPage::createWindow(WebWindowType)
{
    auto *popup = new WebPage(this);
    popup->m_opener = this;
    return popup;
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                       int line, const QString &source)
{
    if (level != ErrorMessageLevel)
        return;
    const QString file = QUrl(source).toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
    KxLoggerLite::writeInfo("webview",
                            QString("%1:%2: %3").arg(file, QString::number(line), message));
}

} // namespace ozmlite
