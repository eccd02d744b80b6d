#include "ozmlite/web/web_page.h"

#include "ozmlite/app/logger.h"
#include "ozmlite/web/web_profile.h"
#include "ozmlite/widgets/lite_style.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineSettings>

namespace ozmlite {
namespace {

constexpr int toldErrorsPerInterval = 20;
constexpr int errorIntervalMs = 10000;

// Scripts may fail in a loop: the log keeps the first errors of each interval, of all pages
// together, and counts the rest, so that no page can push other lines out of it. On the GUI
// thread only.
QElapsedTimer errorInterval;
int errorsInInterval = 0;
int untoldErrors = 0;

void tellUntoldErrors()
{
    if (untoldErrors == 0)
        return;
    KxLoggerLite::writeInfo("webview",
                            QString("%1 more script errors in %2 s were not logged")
                                .arg(QString::number(std::exchange(untoldErrors, 0)),
                                     QString::number(errorIntervalMs / 1000)));
}

} // namespace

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

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame)
{
    static const QStringList ownSchemes = {"http", "https", "file", "about", "data", "blob"};
    if (m_opener) {
        emit m_opener->outsideRequested(url, true);
        deleteLater();
        return false;
    }
    if (ownSchemes.contains(url.scheme()))
        return !isMainFrame || !m_documentFilter || m_documentFilter(url);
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
    if (!errorInterval.isValid() || errorInterval.hasExpired(errorIntervalMs)) {
        tellUntoldErrors();
        errorInterval.start();
        errorsInInterval = 0;
    }
    if (++errorsInInterval > toldErrorsPerInterval) {
        if (untoldErrors++ == 0)
            QTimer::singleShot(int(errorIntervalMs - errorInterval.elapsed()),
                               QCoreApplication::instance(), tellUntoldErrors);
        return;
    }
    const QString file = QUrl(source).toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
    KxLoggerLite::writeInfo("webview",
                            QString("%1:%2: %3").arg(file, QString::number(line), message));
}

} // namespace ozmlite
