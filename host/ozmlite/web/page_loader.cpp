#include "ozmlite/web/page_loader.h"

#include "ozmlite/app/logger.h"
#include "ozmlite/app/page_server.h"
#include "ozmlite/web/web_page.h"
#include "ozmlite/web/web_profile.h"

#include <pages/rendezvous.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkCookie>
#include <QRegularExpression>
#include <QSet>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace ozmlite {
namespace {

constexpr int httpNotFound = 404;

// The engine reports an aborted load just as it does a failed one, so the document is asked. It
// gives its outcome once: an aborted load leaves a document that has given it, or that is sound.
// An error answer with a body of its own does not reveal its status, which is then asked for again.
// It answers with the outcome and the script that stopped the page, if one did. These scripts run
// in a world that the page cannot see.
// The engine does not give every document the watch below: the first one in a new render process
// may come without it, as after the error page of a server that went away. So a script of the
// page's own site that brought not a byte, which no answer does, counts as one that could not be
// fetched too.
constexpr char outcomeScript[] = R"(((ok, errorPage) => {
    if (document.isSettled)
        return null;
    const unfetched = source => source && new URL(source).origin === location.origin
        && performance.getEntriesByName(source).some(entry => entry.transferSize === 0
                                                              && entry.decodedBodySize === 0);
    document.failedScript ??= [...document.scripts].map(script => script.src).find(unfetched);
    let outcome = 200;
    if (location.protocol === 'chrome-error:') {
        outcome = document.querySelector('.error-code')?.textContent || 'ERR_FAILED';
        document.documentElement.innerHTML = errorPage;
    } else if (document.failedScript) {
        outcome = 'ERR_FAILED';
        document.documentElement.innerHTML = errorPage;
    } else if (!ok) {
        if (!location.protocol.startsWith('http'))
            return null;
        const probe = new XMLHttpRequest();
        probe.open('HEAD', location.href, false);
        try { probe.send(); } catch (unreachable) {}
        if (probe.status > 0 && probe.status < 400)
            return null;
        outcome = probe.status || 'ERR_FAILED';
    }
    document.isSettled = true;
    return [String(outcome), document.failedScript ?? ''];
})(...%1))";
constexpr char settleScript[] = "document.isSettled = true";

// A page whose own script could not be fetched is half made, and its later scripts would fail on
// what that one should have defined. So the document stops there, and its load counts as failed.
// A script of another site, such as a counter of visits, may be missing without harm.
constexpr char scriptWatchName[] = "ozmlite-script-watch";
constexpr char scriptWatchScript[] = R"(window.addEventListener('error', event => {
    const script = event.target;
    if (script?.tagName === 'SCRIPT' && new URL(script.src, location.href).origin === location.origin
        && !document.isSettled && !document.failedScript) {
        document.failedScript = script.src;
        window.stop();
    }
}, true))";

// Chromium's numbers for its network errors.
int networkErrorCode(const QString &name)
{
    constexpr int failed = -2;
    static const QHash<QString, int> codes = {
        {"ERR_TIMED_OUT", -7},
        {"ERR_CONNECTION_CLOSED", -100},
        {"ERR_CONNECTION_RESET", -101},
        {"ERR_CONNECTION_REFUSED", -102},
        {"ERR_NAME_NOT_RESOLVED", -105},
        {"ERR_INTERNET_DISCONNECTED", -106},
        {"ERR_CONNECTION_TIMED_OUT", -118},
        {"ERR_EMPTY_RESPONSE", -324},
    };
    return codes.value(name, failed);
}

// The page server knows the user's own browser by this cookie, and keeps its connections when
// others crowd it. Set for each of its sites before their first page, and again for a server that
// has started anew with another token.
void showPageServerWhoWeAre(const QUrl &url)
{
    static QSet<QString> marked;
    const pageServer::Access access = pageServer::access();
    if (url.scheme() != "http" || !('.' + url.host()).endsWith(".localhost")
        || url.port() != QUrl(access.url).port() || access.token.isEmpty())
        return;
    QNetworkCookie cookie(pages::browserCookieName, pages::browserMark(access.token.toLatin1()));
    cookie.setPath("/");
    cookie.setHttpOnly(true);
    QUrl origin;
    origin.setScheme(url.scheme());
    origin.setHost(url.host());
    origin.setPort(url.port());
    const QString key = origin.toString() + ' ' + cookie.value();
    if (marked.contains(key))
        return;
    marked.insert(key);
    WebProfile::instance()->setCookie(cookie, origin);
}

} // namespace

template<typename Action>
auto PageLoader::unlessSuperseded(Action action)
{
    return [=, generation = m_generation] {
        if (generation == m_generation)
            action();
    };
}

PageLoader::PageLoader(WebPage *page)
    : QObject(page)
    , m_page(page)
{
    connect(page, &WebPage::loadStarted, this, &PageLoader::noteStart);
    connect(page, &WebPage::loadFinished, this, &PageLoader::inspectDocument);
    connect(page, &WebPage::renderProcessTerminated, this, [this] {
        m_hasRenderer = m_engineBusy = false;
        if (m_state == Navigating)
            m_state = Idle;
    });
    QWebEngineScript watch;
    watch.setName(scriptWatchName);
    watch.setSourceCode(scriptWatchScript);
    watch.setInjectionPoint(QWebEngineScript::DocumentCreation);
    watch.setWorldId(QWebEngineScript::ApplicationWorld);
    page->scripts().insert(watch);
    // Any script makes the engine set the page up, and with the first page the cookie store. A load
    // would do so too, but it waits for the store.
    page->runJavaScript("0", QWebEngineScript::ApplicationWorld);
}

void PageLoader::load(const QUrl &url)
{
    abandonLoad();
    m_state = AwaitingCookies;
    showPageServerWhoWeAre(url);
    const auto start = unlessSuperseded([=] { navigate(url); });
    QMetaObject::invokeMethod(
        this, [=] { WebProfile::instance()->afterCookies(this, start); }, Qt::QueuedConnection);
}

void PageLoader::stop()
{
    abandonLoad();
    m_state = Idle;
}

void PageLoader::navigate(const QUrl &url)
{
    m_state = Navigating;
    // Going to the current address would only scroll to its fragment.
    if (url.hasFragment() && url == m_page->documentUrl())
        m_page->triggerAction(QWebEnginePage::Reload);
    else
        m_page->load(url);
}

void PageLoader::abandonLoad()
{
    ++m_generation;
    if (m_state == Navigating || m_engineBusy)
        m_page->triggerAction(QWebEnginePage::Stop);
    m_engineBusy = false;
    if (m_hasRenderer)
        m_page->runJavaScript(settleScript, QWebEngineScript::ApplicationWorld);
}

void PageLoader::noteStart()
{
    m_hasRenderer = m_engineBusy = true;
    QMetaObject::invokeMethod(this, unlessSuperseded([this] { emit started(m_page->url()); }),
                              Qt::QueuedConnection);
}

// The round trip also lets the bridge finish its handshake, so that the page receives whatever is
// pushed in answer to the end of its load.
void PageLoader::inspectDocument(bool ok)
{
    m_engineBusy = false;
    if (m_state == AwaitingCookies || !m_hasRenderer)
        return;

    const QString arguments = QJsonDocument(QJsonArray{ok, m_errorPage}).toJson();
    const auto receive = [this, generation = m_generation](const QVariant &answer) {
        // A page that is being destroyed answers with nothing.
        const QStringList outcome = answer.toStringList();
        if (outcome.size() != 2 || generation != m_generation)
            return;
        // Without their queries, which may carry what a journal must not keep.
        if (!outcome[1].isEmpty()) {
            constexpr auto bare = QUrl::RemoveQuery | QUrl::RemoveFragment;
            KxLoggerLite::writeInfo(
                "webview",
                QString("%1 stopped at a script that could not be fetched: %2")
                    .arg(m_page->documentUrl().toString(bare), QUrl(outcome[1]).toString(bare)));
        }
        QMetaObject::invokeMethod(this, unlessSuperseded([=] { report(outcome[0]); }),
                                  Qt::QueuedConnection);
    };
    m_page->runJavaScript(QString(outcomeScript).arg(arguments), QWebEngineScript::ApplicationWorld,
                          receive);
}

// The outcome is a status, the engine's "HTTP ERROR 404", or the name of a network error.
void PageLoader::report(const QString &outcome)
{
    m_state = Idle;
    static const QRegularExpression status(R"(\b\d{3}\b)");
    const int httpCode =
        outcome == "ERR_FILE_NOT_FOUND" ? httpNotFound : status.match(outcome).captured().toInt();
    if (httpCode != 0)
        emit ended(m_page->documentUrl(), httpCode, {}, 0);
    else
        emit ended(m_page->documentUrl(), 0, outcome, networkErrorCode(outcome));
}

} // namespace ozmlite
