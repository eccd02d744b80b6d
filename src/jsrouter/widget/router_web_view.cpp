#include "jsrouter/widget/router_web_view.h"

#include "core/log.h"
#include "jsrouter/api/web_view_asyn_js_object.h"
#include "jsrouter/page_loading.h"
#include "jsrouter/widget/login_cookies.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/app/logger.h>
#include <ozmlite/web/web_view_container.h>
#include <ozmlite/widgets/draw_helper.h>

#include <QJsonDocument>
#include <QStackedLayout>

using namespace JsEnvirionment;
using KCloudModuleUtil::formatText;

namespace {

constexpr int crashReloadLimit = 4;
constexpr int httpOk = 200;

} // namespace

KJsRouterWebView::KJsRouterWebView(QWidget *parent, const QString &objectName)
    : KLiteUiDelayInit(parent)
    , m_stack(new QStackedLayout(this))
{
    setObjectName(objectName);
    KDrawHelper::resetLayout(m_stack);
}

void KJsRouterWebView::initUi()
{
    connect(KZephUtil::instance(), &KZephUtil::sig_loginStatusChanged, this,
            &KJsRouterWebView::slot_loginStatusChanged);

    m_container = createWebViewContainer();
    m_pageObject = createJsObject(objectName());
    connect(m_pageObject, &KWebViewAsynJSObject::sig_registerCookieUpdateHandler, this,
            [this](const QString &handler) { m_cookieUpdateHandler = handler; });
    m_container->setJavaScriptObject("clientAPI", m_pageObject);
    connect(m_container, &KxWebViewContainer::browserCreated, this,
            &KJsRouterWebView::updateLoginCookies);
    connect(m_container, &KxWebViewContainer::loadFinishedWithCode, this,
            &KJsRouterWebView::slot_loadFinishedWithCode);
    connect(m_container, &KxWebViewContainer::renderProcAbnormalTerminate, this,
            &KJsRouterWebView::slot_renderProcAbnormalTerminate);

    m_stack->addWidget(m_container->getWebView());
    reload({});
}

void KJsRouterWebView::reload(const QString &reason, const QString &url)
{
    const QString target = url.isEmpty() ? defaultUrl() : url;
    if (target.isEmpty())
        return;

    const QString called = "reload called";
    setStatus(WebViewLoadStatus::Reset, called);
    setStatus(WebViewLoadStatus::Loading,
              formatText("reload called(%1, url=%2)", reason.isEmpty() ? called : reason, target));
    if (!loadIfUsable(m_container, target)) {
        // The end of an earlier load must not pass for this one's.
        m_container->stopLoad();
        setStatus(WebViewLoadStatus::LoadFailed, "reload called(url invalid)");
    }
}

void KJsRouterWebView::setStatus(WebViewLoadStatus status, const QString &message)
{
    if (const auto page = m_statusPages.find(status); page != m_statusPages.end())
        m_stack->setCurrentWidget(page->second);
    else if (m_container)
        m_stack->setCurrentWidget(m_container->getWebView());

    if (std::exchange(m_status, status) != status)
        emit sig_webViewStatusChanged(status, message);
}

void KJsRouterWebView::registerStatusWidget(WebViewLoadStatus status, QWidget *page)
{
    m_stack->addWidget(page);
    m_statusPages[status] = page;
    if (status == m_status)
        m_stack->setCurrentWidget(page);
}

void KJsRouterWebView::updateLoginCookies()
{
    const KZephUtil *zeph = KZephUtil::instance();
    const QString sessionId = zeph->userInfo().sessionId;
    setDomainCookies(m_container, sessionId);
    notifyLoginStatus(zeph->isLoggedIn(), zeph->getUserId(), sessionId);
}

void KJsRouterWebView::slot_loadFinishedWithCode(const QUrl &url, int code)
{
    setStatus(code == httpOk ? WebViewLoadStatus::Loaded : WebViewLoadStatus::LoadFailed,
              formatText(url.isLocalFile() ? "loadFinishedWithCode(code=%1, url is local file)"
                                           : "loadFinishedWithCode(code=%1)",
                         code));
}

void KJsRouterWebView::slot_renderProcAbnormalTerminate()
{
    const QString reason = "renderProcAbnormalTerminate";
    if (m_crashReloads >= crashReloadLimit)
        return setStatus(WebViewLoadStatus::LoadFailed, reason);
    ++m_crashReloads;
    reload(reason);
}

void KJsRouterWebView::slot_loginStatusChanged()
{
    m_container->stopLoad();
    setStatus(WebViewLoadStatus::Reset, "UnloadOnLoginStatusChange");
    updateLoginCookies();
}

void KJsRouterWebView::notifyLoginStatus(bool logined, const QString &userId, const QString &key)
{
    if (m_cookieUpdateHandler.isEmpty())
        return;

    writeLog(formatText("handleNotifyCookiesUpdate(handler=%1)", m_cookieUpdateHandler));
    const bool mayKnowKey = mayKnowSessionId(m_container->getMainFrameLoadedUrl());
    const QJsonObject message{{"act", "notifyLoginStatus"},
                              {"logined", int(logined)},
                              {"userid", userId},
                              {"nuvkey", mayKnowKey ? key : QString()}};
    m_pageObject->callbackToJS(m_cookieUpdateHandler, onOneLine(QJsonDocument(message).toJson()));
}

void KJsRouterWebView::writeLog(const QString &message) const
{
    KxLoggerLite::writeInfo("KCorvane",
                            formatText("KFileMgrWebView(%1) : %2", objectName(), message));
}
