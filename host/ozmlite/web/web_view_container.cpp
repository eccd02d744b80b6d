/*
 * Drives one embedded browser from its creation to its end and turns what happens in it into
 * signals. Settings and the first address may be given before the browser exists: they are kept in
 * members, and finishCreation, run once from the event loop, builds the engine and applies them.
 * From then on addresses go straight to m_loads, whose results come back through reportLoadEnd.
 * The view belongs to the parent widget and can go first, hence the guarded pointers and the null
 * checks.
 */
#include "ozmlite/web/web_view_container.h"

#include "ozmlite/app/page_server.h"
#include "ozmlite/web/js_api_handler.h"
#include "ozmlite/web/page_bridge.h"
#include "ozmlite/web/page_loader.h"
#include "ozmlite/web/served_page_loads.h"
#include "ozmlite/web/web_page.h"
#include "ozmlite/web/web_profile.h"

#include <ozmlite/widgets/desktop_url.h>
#include <pelo/i18n.h>
#include <pelo/process.h>
#include <pelo/profile.h>

#include <QJsonArray>
#include <QWebEngineSettings>

using namespace ozmlite;

namespace {

constexpr int firstHttpError = 400;
constexpr int bringToFrontMode = 1;

KxWebViewRenderProcessAbnormalTermination
terminationReason(QWebEnginePage::RenderProcessTerminationStatus status)
{
    // The caller has already sorted out normal termination, so whatever is neither killed nor
    // crashed is an abnormal end.
    if (status == QWebEnginePage::KilledTerminationStatus)
        return RenderProcessKilled;
    return status == QWebEnginePage::CrashedTerminationStatus ? RenderProcessCrashed
                                                              : RenderProcessEndedAbnormally;
}

} // namespace

KxWebViewContainer::KxWebViewContainer(QWidget *parent, const QString &name)
    : KxWebViewJsApiRunner(parent)
    , m_view(new KxWebView(parent))
{
    setObjectName(name);
    // Queued, so that receivers run after the view's event filter has finished with the key and
    // may even destroy the view.
    connect(
        m_view, &KxWebView::keyPressed, this,
        [this](int key, int modifiers) { emit keyBoardEvent(KeyDown, key, modifiers); },
        Qt::QueuedConnection);
}

KxWebViewContainer::KxWebViewContainer(QWidget *parent, int, const QString &name, int,
                                       const QString &)
    : KxWebViewContainer(parent, name)
{
}

KxWebViewContainer::~KxWebViewContainer()
{
    // The parent widget may have deleted the view already; the guarded pointer is then null and
    // this does nothing.
    delete m_view.data();
}

void KxWebViewContainer::setWebViewParent(QWidget *parent)
{
    setParent(parent);
    if (m_view)
        m_view->setParent(parent);
}

void KxWebViewContainer::setJavaScriptObject(const QString &name, QObject *object)
{
    // Null, or an object of another type, gives a null handler, which is passed on all the same
    // and so withdraws the name.
    auto *handler = qobject_cast<KxWebViewJSApiHandler *>(object);
    if (handler)
        handler->initHandlers();
    if (m_view)
        m_view->bridge()->setObject(name, handler);
}

void KxWebViewContainer::createBrowser(const QString &url, int linkClickPolicy, int, bool)
{
    m_linkClickPolicy = linkClickPolicy;
    // A path is converted as a file name, so "/a#b.html" keeps its "#" as part of the name instead
    // of starting a fragment.
    loadURL(url.startsWith('/') ? QUrl::fromLocalFile(url) : QUrl(url));
}

bool KxWebViewContainer::isBrowserCreated() const
{
    return !m_loader.isNull();
}

void KxWebViewContainer::loadURL(const QUrl &address)
{
    // A window may ask again for a page of a page server that has since had to start again.
    const QUrl url = ozmlite::pageServer::currentAddress(address);
    if (m_loads)
        return url.isEmpty() ? m_loads->stop() : m_loads->load(url);
    // Until the browser exists only the latest address is kept: createBrowser with A and then
    // loadURL with B, before the event loop runs, loads just B. The flag lets creation be queued
    // once, however many calls come.
    m_firstUrl = url;
    if (!std::exchange(m_creationRequested, true))
        QMetaObject::invokeMethod(this, &KxWebViewContainer::finishCreation, Qt::QueuedConnection);
}

void KxWebViewContainer::stopLoad()
{
    // Drops the address that a pending creation would load; the creation itself still goes ahead.
    m_firstUrl.clear();
    if (m_loads)
        m_loads->stop();
}

bool KxWebViewContainer::isLoading() const
{
    // Before creation, an address that waits for the browser already counts as loading.
    return m_loads ? m_loads->isLoading() : !m_firstUrl.isEmpty();
}

QUrl KxWebViewContainer::getMainFrameLoadedUrl() const
{
    return m_loader ? m_view->page()->documentUrl() : QUrl();
}

void KxWebViewContainer::setCookie(const QString &url, const QNetworkCookie &cookie,
                                   const std::function<void(bool)> &done)
{
    const QUrl origin(url);
    const bool hasHost = !origin.host().isEmpty();
    if (hasHost)
        WebProfile::instance()->setCookie(cookie, origin);
    // Called before this returns, so true means that the cookie was handed to the store, not that
    // the store accepted it.
    if (done)
        done(hasHost);
}

void KxWebViewContainer::setEnableDrag(bool enabled)
{
    if (m_view)
        m_view->m_dragEnabled = enabled;
}

void KxWebViewContainer::addDragArea(const QRect &area)
{
    if (m_view)
        m_view->m_dragArea += area;
}

void KxWebViewContainer::clearDragArea()
{
    if (m_view)
        m_view->m_dragArea = {};
}

void KxWebViewContainer::setFocusPolicy(int policy)
{
    if (m_view)
        m_view->setFocusPolicy(Qt::FocusPolicy(policy));
}

void KxWebViewContainer::disableScrollBar(bool disabled)
{
    if (!m_view)
        return;
    // Kept in the view, because applySettings does nothing without an engine and createEngine
    // calls it again.
    m_view->m_scrollBarsShown = !disabled;
    m_view->applySettings();
}

void KxWebViewContainer::setErrorPage(const QString &html)
{
    m_errorPage = html;
    applyPagePolicies();
}

void KxWebViewContainer::addReliableProtocol(const QString &protocol)
{
    // Adding a protocol a second time keeps the mode it has; a new one starts with 0.
    m_reliableProtocols.insert(protocol, m_reliableProtocols.value(protocol));
}

void KxWebViewContainer::setReliableProtocolShowWindowMode(const QString &protocol, int mode)
{
    // A mode for a protocol that has not been added is ignored, so addReliableProtocol comes
    // first.
    if (m_reliableProtocols.contains(protocol))
        m_reliableProtocols[protocol] = mode;
}

void KxWebViewContainer::setPopupPolicy(const KxWebViewPopupPolicy &policy)
{
    m_popupPolicy = policy;
    applyPagePolicies();
}

void KxWebViewContainer::finishCreation()
{
    // The view may have been destroyed while this call was queued.
    if (!m_view)
        return;
    m_view->createEngine();
    WebPage *page = m_view->page();
    m_loader = new PageLoader(page);
    m_loads = new ServedPageLoads(m_loader);
    applyPagePolicies();

    connect(m_loader, &PageLoader::started, this, [this](const QUrl &url) {
        // The frame lives on the stack: receivers must copy what they need and be connected
        // directly, not queued.
        KxWebViewFrame frame{url};
        emit loadStart(&frame);
    });
    connect(m_loads, &ServedPageLoads::ended, this, &KxWebViewContainer::reportLoadEnd);
    // The page emits this while it is still deciding on a navigation. Queued, a new load starts
    // only after that decision has been returned.
    connect(page, &WebPage::outsideRequested, this, &KxWebViewContainer::openOutside,
            Qt::QueuedConnection);
    connect(page, &WebPage::renderProcessTerminated, this, [this](auto status, int exitCode) {
        if (status == QWebEnginePage::NormalTerminationStatus)
            return;
        // Leaves the engine's own signal first, since a receiver may destroy the view; the call is
        // dropped if the container goes before it runs.
        const auto report = [=] { reportTermination(terminationReason(status), exitCode); };
        QMetaObject::invokeMethod(this, report, Qt::QueuedConnection);
    });

    // m_loads is set by now, so this starts the load, or stops if no address is left. Emptying
    // m_firstUrl shows that nothing waits any more.
    loadURL(std::exchange(m_firstUrl, {}));
    const QPointer<KxWebViewContainer> alive(this);
    emit m_view->browserCreated();
    if (alive)
        emit browserCreated();
}

// A receiver of any of these signals may destroy the container.
void KxWebViewContainer::reportLoadEnd(const QUrl &url, int httpCode, const QString &errorText,
                                       int errorCode)
{
    const QPointer<KxWebViewContainer> alive(this);
    if (httpCode == 0) {
        bool handled = false;
        emit loadError(url.toString(), errorText, errorCode, handled);
        if (alive && m_view)
            emit m_view->loadError(true, 0, url.toString(), errorText, errorCode);
    }
    if (alive)
        emit loadFinishedWithCode(url, httpCode);
    // 200 and 399 count as success, 404 does not, and neither does 0, which means no answer.
    if (alive)
        emit loadFinished(httpCode != 0 && httpCode < firstHttpError);
}

void KxWebViewContainer::reportTermination(KxWebViewRenderProcessAbnormalTermination reason,
                                           int exitCode)
{
    const QPointer<KxWebViewContainer> alive(this);
    // The engine counts a failed launch among these.
    if (reason == RenderProcessEndedAbnormally && m_view)
        emit m_view->browserException(exitCode);
    if (alive)
        emit renderProcAbnormalTerminate(reason);
}

void KxWebViewContainer::openOutside(const QUrl &url, bool isPopup)
{
    if (pelo::ksafe::KProcess::checkUrl(url.toString()))
        return m_linkClickPolicy == OpenLinksInView ? loadURL(url)
                                                    : ozmlite::openOnDesktop(url, true);

    // QUrl gives the scheme in lower case and without a colon, so a protocol must be added as
    // "mailto", not "Mailto" or "mailto:".
    const auto protocol = m_reliableProtocols.constFind(url.scheme());
    if (protocol != m_reliableProtocols.cend()
        && (!isPopup || m_popupPolicy.allowReliableProtocols))
        ozmlite::openOnDesktop(url, *protocol == bringToFrontMode);
}

void KxWebViewContainer::applyPagePolicies()
{
    // Setters may call this before creation; their values stay in the members until finishCreation
    // calls it again.
    if (!m_loader)
        return;
    m_loader->setErrorPage(m_errorPage);
    m_view->page()->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows,
                                             m_popupPolicy.allowWithoutGesture);
}

void KMultiLangHelper::setLangCookie(KxWebViewContainer *container, const QString &url)
{
    // "zh_CN" is sent as "zh-CN". The path "/" makes the cookie valid for the whole site, not just
    // the directory of the address.
    QNetworkCookie cookie("lang", pelo::i18n::uiLanguage().replace('_', '-').toUtf8());
    cookie.setPath("/");
    if (container)
        container->setCookie(url, cookie);
}
