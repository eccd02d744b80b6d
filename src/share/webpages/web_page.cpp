#include "share/webpages/web_page.h"

#include "core/log.h"
#include "core/skin.h"
#include "core/web_js_api.h"
#include "share/pages/widgets/loading_content_widget.h"
#include "share/webpages/account_cookies.h"
#include "share/webpages/web_page_js_api.h"
#include "usagereport/open_pane_timing_collector.h"
#include "usagereport/page_events.h"

#include <ozmlite/app/logger.h>
#include <ozmlite/web/web_view_container.h>
#include <ozmlite/widgets/lite_style.h>

namespace {

constexpr int loadTimeoutMs = 30000;
constexpr int reloadsAfterCrash = 3;

KOpenPaneTimingCollector *timing()
{
    return KOpenPaneTimingCollector::instance();
}

QString withSkinItem(const QString &address)
{
    const QString skin = KNuvCloudSkin::instance()->isDarkSkin() ? "dark" : "white";
    return address + (address.contains('?') ? '&' : '?') + QString("skin=%1").arg(skin);
}

} // namespace

KNuvShareWebPage::KNuvShareWebPage(const QString &name, QWidget *parent)
    : KNuvShareWebPageBase(name, parent)
{
    m_pageSize = KNuvShareWebPage::getDefaultSize();
    m_loadTimer.setInterval(loadTimeoutMs);
}

void KNuvShareWebPage::setVisible(bool visible)
{
    if (visible && !std::exchange(m_initialised, true))
        init();
    KNuvShareWebPageBase::setVisible(visible);
}

void KNuvShareWebPage::init()
{
    m_pageSize = getDefaultSize();
    setContentsMargins(KLiteStyle::dpiScaledMargins(frameMargins));
    createContents(new KNuvShareLoadingContentWidget(this));
    createContainer();
    attachContainer();
    if (!m_url.isEmpty())
        startLoad();
}

void KNuvShareWebPage::attachContainer()
{
    using Container = KxWebViewContainer;
    using Api = KNuvShareWebPageJsApi;
    using Page = KNuvShareWebPage;

    connect(m_container, &Container::browserCreated, this, &Page::slot_browserCreated);
    connect(m_container, &Container::loadStart, this, &Page::slot_loadStart);
    connect(m_container, &Container::loadFinished, this, &Page::slot_loadFinished);
    connect(m_container, &Container::loadError, this, &Page::slot_loadError);
    connect(m_container, &Container::renderProcAbnormalTerminate, this,
            &Page::slot_renderProcAbnormalTerminate);
    connect(m_container, &Container::keyBoardEvent, this, &Page::slot_keyBoardEvent);

    Api *api = createJsApi();
    connectCommonCalls(api);
    connect(api, &Api::sig_pageJump, this, &Page::slot_pageJump);
    connect(api, &Api::sig_webSizeRequest, this, &Page::slot_webSizeRequest);
    connect(api, &Api::sig_pageNotify, this, &Page::slot_pageNotify);
    connect(api, &Api::sig_pageTabSwitch, this, &Page::slot_pageTabSwitch);
    createStack(api);
}

KNuvShareWebPageJsApi *KNuvShareWebPage::createJsApi()
{
    return new KNuvShareWebPageJsApi(this, m_container);
}

QSize KNuvShareWebPage::getDefaultSize() const
{
    switch (KNuvShare::stringToEnum<ShareEnum::PageType>(objectName())) {
    case ShareEnum::Page_RealName:
        return KLiteStyle::dpiScaledSize(438, 582);
    case ShareEnum::Page_Violations:
    case ShareEnum::Page_WeChat:
    case ShareEnum::Page_QQ:
    case ShareEnum::Page_QRCode:
        return KLiteStyle::dpiScaledSize(460, 424);
    case ShareEnum::Page_CertificationForbidden:
        return KLiteStyle::dpiScaledSize(438, 342);
    default:
        return KLiteStyle::dpiScaledSize(540, 500);
    }
}

QWidget *KNuvShareWebPage::mainWebWidget() const
{
    return nullptr;
}

void KNuvShareWebPage::webChanged(const QJsonObject &web)
{
    m_stages.addressKnown();
    if (web.isEmpty())
        return;

    const QString address = web.value("url").toString();
    if (const QUrl url(address); !url.isValid() || url.host().isEmpty())
        return KxLoggerLite::writeInfo("KHelixStartPage", "url is invalid");

    m_url = m_container ? withSkinItem(address) : address;
    startLoad();
}

void KNuvShareWebPage::reload()
{
    setCurrentWidget(m_loadingContent);
    startLoad();
}

void KNuvShareWebPage::startLoad()
{
    m_loadErrorSeen = false;
    m_outcome = LoadOutcome::Pending;
    if (!m_container)
        return;
    m_loadTimer.start();
    loadInContainer(m_url);
}

void KNuvShareWebPage::failLoad(const QString &error)
{
    m_outcome = LoadOutcome::Failed;
    showErrorContent(error);
}

void KNuvShareWebPage::showEvent(QShowEvent *event)
{
    m_loadErrorSeen = false;
    m_renderCrashCount = 0;
    ShareDataCollectEvents::reportShareFileOpen();
    applyAccountCookies();
    KNuvShareWebPageBase::showEvent(event);
}

void KNuvShareWebPage::slot_browserCreated()
{
    timing()->recordStepEnd("browsercreated");
    timing()->recordStepBegin("loadstart");
    timing()->recordStepBegin("loadurl");
    m_stages.browserCreated(usageTypeOfPage(objectName()));

    applyAccountCookies();
    KMultiLangHelper::setLangCookie(m_container, m_url);
    if (const QWidget *view = webView()) {
        QRect strip = view->rect() - KLiteStyle::dpiScaledMargins(24, 18, 40, 0);
        strip.setHeight(KLiteStyle::dpiScaledInt(80));
        m_container->addDragArea(strip);
    }
}

void KNuvShareWebPage::slot_loadStart()
{
    if (m_stages.isLoading())
        return;
    timing()->recordStepEnd("loadstart");
    m_stages.loadStarted();
    m_stages.restartClock();
}

void KNuvShareWebPage::slot_loadFinished(bool ok)
{
    m_stages.loadFinished(usageTypeOfPage(objectName()), ok);
    if (!ok || m_loadErrorSeen) {
        timing()->reportFinish(false, "loadurl", {});
        return failLoad({});
    }

    timing()->recordStepEnd("loadurl");
    timing()->recordStepBegin("pagenotify");
    applyAccountCookies();
    setCurrentWidget(mainWebWidget());
}

void KNuvShareWebPage::slot_loadError(const QString &url, const QString &errorText, int errorCode)
{
    timing()->recordStepEnd("loadurl");
    timing()->reportFinish(false, "loadurl",
                           KCloudModuleUtil::formatText("%1, %2, %3", url, errorText, errorCode));
    m_loadErrorSeen = true;
    m_loadTimer.stop();
    m_stages.loadFinished(usageTypeOfPage(objectName()), false, errorText);
    failLoad(QString::number(errorCode));
}

void KNuvShareWebPage::slot_loadNotifyTimeout()
{
    m_stages.loadFinished(usageTypeOfPage(objectName()), false, "timeout");
    failLoad("timeout");
}

void KNuvShareWebPage::slot_renderProcAbnormalTerminate()
{
    if (m_renderCrashCount < reloadsAfterCrash) {
        ++m_renderCrashCount;
        return reload();
    }
    m_outcome = LoadOutcome::Failed;
    setCurrentWidget(m_errorContent);
}

void KNuvShareWebPage::slot_keyBoardEvent(int, int key)
{
    if (key == KxWebViewContainer::EscapeKeyCode || key == Qt::Key_Escape)
        slot_close();
}

void KNuvShareWebPage::slot_close()
{
    if (isVisible())
        KNuvShareWebPageBase::slot_close();
}

void KNuvShareWebPage::slot_retry()
{
    reload();
}

void KNuvShareWebPage::slot_pageJump(const QString &nextPage)
{
    if (!nextPage.isEmpty())
        pageActionTriggered(ShareEnum::Action_PageJump, pageJumpData(nextPage));
}

void KNuvShareWebPage::slot_webSizeRequest(int width, int height)
{
    // Bounded before the margins are added, which could make a huge length overflow.
    const QSize room = KCloudModuleUtil::screenRoom(this);
    const QSize size = QSize(width, height).boundedTo(room).grownBy(frameMargins).boundedTo(room);
    m_pageSize = KLiteStyle::dpiScaledSize(size);
    emitResizeAction(size);
}

void KNuvShareWebPage::slot_pageNotify(const QVariantMap &notice)
{
    m_loadTimer.stop();
    m_outcome = LoadOutcome::PageReported;
    setCurrentWidget(webView());
    forwardCooperationStatus(notice);
}

void KNuvShareWebPage::slot_pageTabSwitch(const QString &tab)
{
    const QString base = domainUrlByKey("marlo");
    const QString fileId = m_pageData.value("fileInfo")["fileid"].toString();
    if (base.isEmpty() || fileId.isEmpty() || (tab != "settings" && tab != "collaborators"))
        return;

    // The web page has switched by itself; the address is for the next reload.
    m_url = withSkinItem(QString("%1/pcsharefile/newSettings?fid=%2&tab=%3")
                             .arg(base, QString(QUrl::toPercentEncoding(fileId)), tab));
}
