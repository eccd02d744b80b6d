#include "jsrouter/router_host.h"

#include "core/log.h"
#include "core/paths.h"
#include "jsrouter/api/router_host_js_api.h"
#include "jsrouter/page_loading.h"
#include "jsrouter/web_view_mgr.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/app/json_helper.h>
#include <ozmlite/widgets/lite_style.h>

#include <QTimer>

using namespace KCloudModuleUtil;

namespace JsEnvirionment {
namespace {

constexpr int crashReloadLimit = 3;

} // namespace

KJsRouterHost::KJsRouterHost(QWidget *parent, const QVariantMap &args)
    : KNuvCloudWidgetBase(parent, args)
{
    // Shown or not, the host is never on screen: only the widgets that its page opens are seen.
    setAttribute(Qt::WA_DontShowOnScreen);
    // Once closed it is forgotten by the service, and its page and renderer go with it.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(KZephUtil::instance(), &KZephUtil::sig_loginStatusChanged, this,
            &KJsRouterHost::slot_loginStatusChanged);
}

KJsRouterHost::~KJsRouterHost()
{
    delete m_container;
}

// Closing the host ends what its page was doing for the caller, widgets included.
void KJsRouterHost::closeEvent(QCloseEvent *event)
{
    if (m_manager)
        m_manager->closeAllWebViews();
    KNuvCloudWidgetBase::closeEvent(event);
}

void KJsRouterHost::handleWidgerPropertyChanged(const WidgetProperty &,
                                                const WidgetProperty &newProperty)
{
    const auto text = [&](const char *key) { return newProperty.ExtMap.value(key).toString(); };
    ensureWebViewMgr();
    applyModalConnection(text("action"), text("modalConnectName"));
    deliverAction({text("action"), JsonHelper::convertStringToQJson(text("args")), text("source")});
}

void KJsRouterHost::slot_notifyWebViewClose(const QString &id)
{
    if (!ensureJsEnvirionmentReady())
        return;
    if (m_pageObject)
        m_pageObject->notifyWebViewClose(id);
    m_manager->removeWebView(id);
}

void KJsRouterHost::slot_notifyWebViewAction(const QString &action, const QJsonObject &data,
                                             const QString &source)
{
    deliverAction({action, data, source});
}

void KJsRouterHost::slot_loginStatusChanged(bool logined)
{
    m_pendingAction.reset();
    if (m_manager)
        m_manager->closeAllWebViews();

    // The company is part of the page's address, also of one that is still being loaded.
    if (logined && (m_scriptReady || m_loadState == LoadState::Loading)) {
        m_scriptReady = false;
        reloadRouterPage();
    }
}

void KJsRouterHost::slot_browserCreated()
{
    setWebCookie(m_container, QUrl(routerPageUrl()).host(), apiVersionCookie());
}

void KJsRouterHost::slot_loadFinished(bool ok)
{
    m_loadState = ok ? LoadState::Succeeded : LoadState::Failed;
    flushPendingAction();
}

void KJsRouterHost::slot_renderProcAbnormalTerminate()
{
    markUnloaded();
    if (m_crashReloads < crashReloadLimit) {
        ++m_crashReloads;
        reloadRouterPage();
    }
}

void KJsRouterHost::slot_jsEnvirionmentInitFinished()
{
    m_scriptReady = true;
    emit sig_jsEnvirionmentInitFinished();
    flushPendingAction();
}

void KJsRouterHost::slot_browserException()
{
    markUnloaded();
    writeModuleLog(formatText("%1:(%2)", "JsEnvirionment::KJsRouterHost::slot_browserException",
                              "cef process exception"));
}

void KJsRouterHost::deliverAction(const Action &action)
{
    if (!ensureJsEnvirionmentReady())
        m_pendingAction = action;
    else if (m_pageObject)
        m_pageObject->notifyAction(action.type, action.data, action.source);
}

void KJsRouterHost::flushPendingAction()
{
    if (m_loadState == LoadState::Succeeded && m_pendingAction && !m_pendingAction->type.isEmpty())
        deliverAction(*std::exchange(m_pendingAction, std::nullopt));
}

bool KJsRouterHost::ensureJsEnvirionmentReady()
{
    if (m_scriptReady)
        return true;
    ensureWebViewMgr();
    if (!m_container)
        createWebViewContainer();
    else if (m_loadState == LoadState::NotLoaded)
        reloadRouterPage();
    return false;
}

void KJsRouterHost::ensureWebViewMgr()
{
    if (m_manager)
        return;
    m_manager = new KJsRouterWebViewMgr(this);
    connect(m_manager, &KJsRouterWebViewMgr::sig_notifyWebViewClose, this,
            &KJsRouterHost::slot_notifyWebViewClose);
    connect(m_manager, &KJsRouterWebViewMgr::sig_notifyWebViewAction, this,
            &KJsRouterHost::slot_notifyWebViewAction);
    connect(m_manager, &KJsRouterWebViewMgr::sig_lastWebViewClosed, this,
            &KJsRouterHost::closeWhenNothingIsShown);
}

// A shown host has nothing of its own to show once its page's last widget has closed. A host that
// is kept hidden waits for the next action.
void KJsRouterHost::closeWhenNothingIsShown()
{
    // The page may close a widget just to open the next one: look once it has had its turn.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && m_manager->getExistWebViews().isEmpty())
            close();
    });
}

void KJsRouterHost::createWebViewContainer()
{
    m_container = new KxWebViewContainer(nullptr, "CorvaneJsEnvirionment");
    m_pageObject =
        new KJsRouterHostJsApi(m_container, m_container, m_manager, "corvane.jsenvirionment");
    connect(m_pageObject, &KJsRouterHostJsApi::sig_jsEnvirionmentInitFinished, this,
            &KJsRouterHost::slot_jsEnvirionmentInitFinished);
    connect(m_container, &KxWebViewContainer::loadFinished, this,
            &KJsRouterHost::slot_loadFinished);
    connect(m_container, &KxWebViewContainer::renderProcAbnormalTerminate, this,
            &KJsRouterHost::slot_renderProcAbnormalTerminate);

    if (KxWebView *view = m_container->getWebView()) {
        view->setProperty(cannotBeParentProperty, true);
        connect(view, &KxWebView::browserCreated, this, &KJsRouterHost::slot_browserCreated);
        connect(view, &KxWebView::browserException, this, &KJsRouterHost::slot_browserException);
        view->hide();
    }

    m_loadState = LoadState::Loading;
    m_container->setJavaScriptObject("clientAPI", m_pageObject);
    m_container->createBrowser(routerPageUrl(), KxWebViewContainer::OpenLinksInBrowser);
}

void KJsRouterHost::reloadRouterPage()
{
    if (m_container && loadIfUsable(m_container, routerPageUrl()))
        m_loadState = LoadState::Loading;
}

void KJsRouterHost::markUnloaded()
{
    m_scriptReady = false;
    m_loadState = LoadState::NotLoaded;
}

QString KJsRouterHost::routerPageUrl() const
{
    static const QString base =
        toFileUrl(resourceFilePath("mui/default/html/nuv_cef_router/index.html"));
    return base + (base.contains('?') ? '&' : '?')
        + QString("company_id=%1").arg(KZephUtil::instance()->getCompanyId());
}

// The caller's modal window is to be covered by the web widget alone, so this one must not show.
void KJsRouterHost::applyModalConnection(const QString &action, const QString &name)
{
    if (!KJsRouterWebViewMgr::isModalAction(action)
        || !m_manager->addModalConnectName(action, name))
        return;
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                   | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_InputMethodTransparent);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(KLiteStyle::dpiScaledSize(1, 1));
}

} // namespace JsEnvirionment
