#include "ozmlite/web/served_page_loads.h"

#include "ozmlite/app/logger.h"
#include "ozmlite/app/page_server.h"
#include "ozmlite/web/page_loader.h"
#include "ozmlite/web/web_page.h"

#include <QPointer>

namespace ozmlite {
namespace {

// A page that has not come by then may come from a server that has stopped answering, which a new
// proof shows at little cost.
constexpr int stallCheckMs = 1000;

// A page whose servers keep going away under it is told as failed after this, as a page that does
// not come is.
constexpr int reloadLimitMs = 25000;

// Chromium's numbers for what a page without a server ends with.
constexpr int connectionRefused = -102;
constexpr int timedOut = -7;

QString bare(const QUrl &url)
{
    // Without their queries, which may carry what a journal must not keep.
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

template<typename Action>
auto ServedPageLoads::unlessSuperseded(Action action)
{
    return [=, generation = m_generation](auto... arguments) {
        if (generation == m_generation)
            action(arguments...);
    };
}

ServedPageLoads::ServedPageLoads(PageLoader *loader)
    : QObject(loader)
    , m_loader(loader)
{
    m_stallTimer.setSingleShot(true);
    m_stallTimer.setInterval(stallCheckMs);
    connect(&m_stallTimer, &QTimer::timeout, this, &ServedPageLoads::checkStall);
    connect(loader, &PageLoader::ended, this, &ServedPageLoads::noteEnd);
    // Also for the page's own loads, such as a page that reloads itself when its server has gone.
    connect(loader, &PageLoader::started, this, [this](const QUrl &url) {
        if (!m_navigating)
            m_loading = url;
        if (m_served)
            m_stallTimer.start();
    });
    // A server beside which another has been started still serves, but its pages are no longer
    // trusted: a page that goes to another of its pages by itself, or reloads, is taken from the
    // one that serves now.
    // The page outlives this.
    loader->page()->setDocumentFilter([loads = QPointer<ServedPageLoads>(this)](const QUrl &url) {
        return !loads || loads->admits(url);
    });
}

bool ServedPageLoads::admits(const QUrl &url)
{
    if (!m_served || !pageServer::isPageOf(url) || pageServer::currentAddress(url) == url)
        return true;
    KxLoggerLite::writeInfo("webview",
                            QString("%1 is of a page server that another has replaced; it loads "
                                    "from the one that serves now")
                                .arg(bare(url)));
    QMetaObject::invokeMethod(this, unlessSuperseded([this, url] { navigate(url); }),
                              Qt::QueuedConnection);
    return false;
}

void ServedPageLoads::load(const QUrl &url)
{
    // The loader gives up a load of its own when it starts the next.
    forget();
    m_asked = url;
    m_sinceAsked.start();
    m_served = pageServer::keepsOne() && pageServer::isPageOf(url);
    if (!m_served)
        return m_loader->load(url);

    // The check also finds loopback addresses that have appeared since the server was proven.
    if (pageServer::isServingAtKnownAddresses())
        return navigate(m_asked);
    m_loader->stop();
    m_awaitingServer = true;
    pageServer::whenServing(this, unlessSuperseded([this](bool serving) {
                                m_awaitingServer = false;
                                if (!serving)
                                    return failForWantOfServer("ERR_CONNECTION_REFUSED",
                                                               connectionRefused);
                                navigate(m_asked);
                            }));
}

void ServedPageLoads::stop()
{
    forget();
    m_loader->stop();
}

void ServedPageLoads::forget()
{
    ++m_generation;
    m_stallTimer.stop();
    m_awaitingServer = m_reloadedInPlace = m_navigating = false;
}

bool ServedPageLoads::isLoading() const
{
    return m_awaitingServer || m_loader->isLoading();
}

void ServedPageLoads::navigate(const QUrl &url)
{
    m_loading = pageServer::currentAddress(url);
    m_navigating = true;
    m_loader->load(m_loading);
    m_stallTimer.start();
}

void ServedPageLoads::checkStall()
{
    if (!m_loader->isLoading())
        return;
    pageServer::whenServingAgain(this, unlessSuperseded([this](bool serving) {
                                     if (!serving) {
                                         m_loader->stop();
                                         return failForWantOfServer("ERR_TIMED_OUT", timedOut);
                                     }
                                     if (pageServer::currentAddress(m_loading) == m_loading)
                                         return m_stallTimer.start();
                                     KxLoggerLite::writeInfo(
                                         "webview",
                                         QString("%1 stalled at a page server that no longer "
                                                 "answers; it loads from the one that serves now")
                                             .arg(bare(m_loading)));
                                     navigate(m_loading);
                                 }));
}

void ServedPageLoads::noteEnd(const QUrl &url, int httpCode, const QString &errorText,
                              int errorCode)
{
    m_stallTimer.stop();
    m_navigating = false;
    // Without an answer, the server may have gone between the page and its parts, or just before
    // it: the page loads again from the one that serves now, once from the same server, and each
    // time that a new one has replaced it, for a while. A page of another site, which the page went
    // to by itself, is not loaded again.
    const QUrl failed = url.isEmpty() ? m_loading : url;
    const bool answered = httpCode != 0;
    if (answered)
        m_reloadedInPlace = false;
    if (!m_served || answered || !pageServer::isPageOf(failed)
        || m_sinceAsked.hasExpired(reloadLimitMs))
        return emit ended(url, httpCode, errorText, errorCode);

    m_awaitingServer = true;
    pageServer::whenServing(
        this, unlessSuperseded([=](bool serving) {
            m_awaitingServer = false;
            const bool sameServer = pageServer::currentAddress(failed) == failed;
            if (!serving || (sameServer && m_reloadedInPlace))
                return emit ended(url, httpCode, errorText, errorCode);
            m_reloadedInPlace = m_reloadedInPlace || sameServer;
            KxLoggerLite::writeInfo("webview",
                                    QString("%1 failed with %2; it loads again from the "
                                            "page server that serves now")
                                        .arg(bare(failed), errorText));
            navigate(failed);
        }));
}

void ServedPageLoads::failForWantOfServer(const QString &errorText, int errorCode)
{
    emit ended(pageServer::currentAddress(m_asked), 0, errorText, errorCode);
}

} // namespace ozmlite
