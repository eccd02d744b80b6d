#include "share/webpages/preload_web_page.h"

#include "core/conversions.h"
#include "core/log.h"
#include "core/page_browser.h"
#include "core/share_url_gate.h"
#include "core/switches.h"
#include "share/pages/widgets/loading_content_widget.h"
#include "share/pages/widgets/loading_skeleton_widget.h"
#include "share/webpages/file_actions.h"
#include "share/webpages/page_geometry.h"
#include "share/webpages/web_page_js_api.h"
#include "usagereport/open_pane_timing_collector.h"
#include "usagereport/page_events.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/app/fpccomb.h>
#include <ozmlite/web/web_view_container.h>
#include <ozmlite/widgets/lite_style.h>
#include <pelo/settings.h>

#include <QEvent>
#include <QScreen>
#include <QStackedLayout>

using namespace KCloudModuleUtil;

namespace {

constexpr char blankPage[] = "about:blank";
constexpr ShareEnum::PageType noPageType = ShareEnum::Page_RefreshOnly;
constexpr QMargins narrowMargins(16, 18, 16, 24);

KOpenPaneTimingCollector *timing()
{
    return KOpenPaneTimingCollector::instance();
}

int loadTimeoutMs()
{
    constexpr int defaultTimeout = 10000;
    // Anything but a positive number would fail every load at once, or let it spin for ever.
    static const int timeout = [] {
        bool ok = false;
        const int stored = pelo::KNUVCloudSettings()
                               .value("usercenter/share/shareWebLoadTimeout", defaultTimeout)
                               .toInt(&ok);
        return ok && stored > 0 ? stored : defaultTimeout;
    }();
    return timeout;
}

bool isSupportedProtocolEnabled()
{
    constexpr int protocolProject = 64146;
    const KFpccomb *client = KFpccomb::getInstance();
    const KFpccombDataPtr data = client ? client->getData(protocolProject) : nullptr;
    const KFpccombModulePtr module = data ? data->modules.value(0) : nullptr;
    return !module || module->config.value("enabled").toBool();
}

} // namespace

KNuvSharePreLoadWebPage::KNuvSharePreLoadWebPage(const QString &name, WebType webType,
                                                 bool showCollaborationWeb,
                                                 const QJsonObject &initData, QWidget *parent)
    : KNuvShareWebPageBase(name, parent)
    , m_webType(webType)
    , m_showCollaborationWeb(showCollaborationWeb)
    , m_reports(this, "Page_PersonalCollaborationWeb")
{
    LOG_SHARE("%1", name);
    m_loadTimer.setInterval(loadTimeoutMs());
    setPageInitData(initData);
    initUiWidget();
}

KNuvSharePreLoadWebPage::~KNuvSharePreLoadWebPage()
{
    if (giveContainerBack(m_preloadLibrary))
        LOG_SHARE("KNuvSharePreLoadWebPage recovery webConainer with key knuvcloudmodule");
}

void KNuvSharePreLoadWebPage::initUiWidget()
{
    using Container = KxWebViewContainer;
    using Page = KNuvSharePreLoadWebPage;

    timing()->recordStepBegin("browsercreated", objectName());
    m_pageSize = KLiteStyle::dpiScaledSize(preloadedPageSize(m_servedType));
    setContentsMargins(
        KLiteStyle::dpiScaledMargins(isSyncAssistMode() ? narrowMargins : frameMargins));
    createContents(new KNuvShareLoadingContentWidget(this));

    const bool adopted = adoptContainer(m_preloadLibrary);
    if (adopted)
        LOG_SHARE("KNuvSharePreLoadWebPage use preloadBrowser");
    connect(m_container, &Container::browserCreated, this, &Page::slot_browserCreated);
    connect(m_container, &Container::loadStart, this, &Page::slot_loadStart);
    connect(m_container, &Container::loadFinished, this, &Page::slot_loadFinished);
    connect(m_container, &Container::loadError, this, &Page::slot_loadError);
    connect(m_container, &Container::loadFinishedWithCode, this, &Page::slot_loadFinishedWithCode);
    createStack(createJsApi());

    m_stages.addressKnown();
    if (adopted)
        emit m_container->browserCreated();

    // The per-file address needs the file's metadata, so it has to wait for setWebPageType.
    if (!canUseShareUrlV4(m_initData) || m_webType == WebType::Components)
        loadShareUrl();
    else
        loadInContainer(blankPage);
    addSupportedProtocol();
}

KNuvShareWebPageJsApi *KNuvSharePreLoadWebPage::createJsApi()
{
    using Api = KNuvShareWebPageJsApi;
    using Page = KNuvSharePreLoadWebPage;

    auto *api = new Api(this, m_container);
    connectCommonCalls(api);
    connect(api, &Api::sig_pageJump, this, &Page::slot_pageJump);
    connect(api, &Api::sig_webSizeRequest, this, &Page::slot_webSizeRequest);
    connect(api, &Api::sig_pageNotify, this, &Page::slot_pageNotify);
    connect(api, &Api::sig_pageTabSwitch, this, &Page::slot_pageTabSwitch);
    connect(api, &Api::sig_showCallBackAdd, this, &Page::slot_showCallBackAdd);
    connect(api, &Api::sig_openOnlinePage, this, &Page::slot_openOnlinePage);
    connect(api, &Api::sig_updateShareStatus, this, &Page::slot_updateShareStatus);
    connect(this, &Page::sig_notifyToWeb, api, &Api::slot_notifyToWeb);
    new FileActions(api, this, [this] { return m_canDownload && !m_secureFile; });
    return api;
}

void KNuvSharePreLoadWebPage::addSupportedProtocol()
{
    if (!isSupportedProtocolEnabled())
        return writeModuleLog(formatText("%1 %2", KNUV_FUNCTION, "supported protocols disabled"));

    m_container->setPopupPolicy({true, true});
    m_container->addReliableProtocol("weixin");
    m_container->addReliableProtocol("xweixin");
    m_container->setReliableProtocolShowWindowMode("xweixin", 1);
}

bool KNuvSharePreLoadWebPage::serves(WebType webType, ShareEnum::PageType type)
{
    static const QList<ShareEnum::PageType> components = {
        ShareEnum::Page_InviteMember, ShareEnum::Page_RealName,
        ShareEnum::Page_Violations,   ShareEnum::Page_CertificationForbidden,
        ShareEnum::Page_WeChat,       ShareEnum::Page_QQ,
        ShareEnum::Page_QRCode,       ShareEnum::Page_VeskMember,
        ShareEnum::Page_WaterMask,
    };
    if (webType == WebType::Components)
        return components.contains(type);
    return isCollaborationPanel(type) || type == ShareEnum::Page_MemberManager
        || type == ShareEnum::Page_Setting;
}

bool KNuvSharePreLoadWebPage::isMatchPage(const QString &pageName) const
{
    return serves(m_webType, KNuvShare::stringToEnum<ShareEnum::PageType>(pageName));
}

void KNuvSharePreLoadWebPage::setPageInitData(const QJsonObject &data)
{
    if (data.isEmpty())
        return;
    m_initData = data;
    m_subject.fileId = data.value("fileId").toString();
    m_subject.groupId = data.value("groupId").toString();
    m_subject.opSource = data.value("opSource").toString();
}

void KNuvSharePreLoadWebPage::setWebPageType(ShareEnum::PageType type)
{
    const ShareEnum::PageType previousType = m_servedType;
    const QJsonObject previousData = m_preloadData;
    takePageType(type);

    if (m_servedType != previousType || !isSyncAssistMode()) {
        m_pageSize = KLiteStyle::dpiScaledSize(preloadedPageSize(m_servedType));
        updateDragArea(m_pageSize.width());
    }

    if (isSyncAssistMode())
        serveInSyncAssistMode(previousType, previousData);
    else if (m_showCallbackAdded)
        doWebCallBack(previousType != noPageType && previousType != m_servedType);
    else if (m_blank)
        loadShareUrl();
    else if (isCurrent(m_loadingContent) && !m_loadTimer.isActive())
        // The load went untimed while nobody waited for the page; now somebody does.
        m_loadTimer.start();
}

void KNuvSharePreLoadWebPage::takePageType(ShareEnum::PageType type)
{
    m_servedType = type;
    setObjectName(KNuvShare::enumToString(type));
    m_preloadData =
        buildClientPreloadData(type, m_subject, m_pageData, screen()->availableGeometry().height());
}

void KNuvSharePreLoadWebPage::serveInSyncAssistMode(ShareEnum::PageType previousType,
                                                    const QJsonObject &previousData)
{
    const bool typeChanged = previousType != m_servedType;
    const bool fileChanged = previousData.value("fid") != m_preloadData.value("fid");
    if (typeChanged)
        emitResizeAction(m_pageSize);
    if (isMainPanel() && (typeChanged || fileChanged)) {
        m_pageSize = KLiteStyle::dpiScaledSize(preloadedPageSize(m_servedType));
        showSkeleton();
    }

    if (canUseShareUrlV4(m_initData)) {
        m_showCallbackAdded = false;
        if (m_container->isBrowserCreated())
            return slot_loadUrlAfterBrowserCreated();
        connect(m_container, &KxWebViewContainer::browserCreated, this,
                &KNuvSharePreLoadWebPage::slot_loadUrlAfterBrowserCreated, Qt::UniqueConnection);
    } else if (m_showCallbackAdded) {
        timing()->recordProcessTime("webpagecallback", objectName());
        LOG_SHARE("%1 %2", objectName(), m_servedType);
        if (!isMainPanel() || (!m_subject.fileId.isEmpty() && (typeChanged || fileChanged)))
            doWebCallBack(typeChanged && previousType != noPageType);
    } else if (m_kshareUrlLoaded || m_blank) {
        loadShareUrl();
    }
}

void KNuvSharePreLoadWebPage::doWebCallBack(bool refresh)
{
    LOG_SHARE("KNuvSharePreLoadWebPage: %1", objectName());
    if (m_preloadData.isEmpty())
        return;
    m_stages.loadStarted();
    m_stages.restartClock();

    QJsonObject data = m_preloadData;
    if (refresh)
        data.insert("refresh", true);
    const QString text = jsonObjectToString(data);
    emit sig_notifyToWeb("showMessageInfo", text);

    if (!m_pageNotified)
        m_loadTimer.start();
    timing()->recordProcessTime("webcallback", objectName());
    LOG_SHARE("%1 showMessageInfo: %2", objectName(), text);
}

void KNuvSharePreLoadWebPage::loadShareUrl()
{
    const ShareAddress address =
        buildShareUrl(m_webType, m_showCollaborationWeb, m_initData, m_webData);
    m_blank = false;
    m_kshareUrlLoaded = address.perFile;
    loadInContainer(address.url);

    // Outside sync-assist mode a page that nobody has asked for yet may take its time.
    if (isSyncAssistMode() || m_servedType != noPageType)
        m_loadTimer.start();
}

void KNuvSharePreLoadWebPage::refreshWebPage()
{
    doWebCallBack(true);
}

void KNuvSharePreLoadWebPage::clearFileId()
{
    m_subject.fileId.clear();
    m_preloadData.insert("fid", "");
}

void KNuvSharePreLoadWebPage::setLoadingText(const QString &text)
{
    static_cast<KNuvShareLoadingContentWidget *>(m_loadingContent)->setText(text);
}

void KNuvSharePreLoadWebPage::updatePageType(ShareEnum::PageType type)
{
    m_servedType = type;
}

void KNuvSharePreLoadWebPage::resetSkeletonTheme()
{
    if (m_skeleton)
        m_skeleton->refreshTheme();
}

bool KNuvSharePreLoadWebPage::isAreaDragable() const
{
    return !isPopup();
}

bool KNuvSharePreLoadWebPage::isPopup() const
{
    return m_analogPopupStyle && isShareCoopV2();
}

bool KNuvSharePreLoadWebPage::isMainPanel() const
{
    return m_servedType == ShareEnum::Page_PersonalCollaborationWeb;
}

QString KNuvSharePreLoadWebPage::usageType() const
{
    const bool unused = m_servedType == noPageType && !m_showCallbackAdded;
    return unused ? "preload" : usageTypeOfPage(objectName());
}

void KNuvSharePreLoadWebPage::setCookies()
{
    if (applyAccountCookies())
        KMultiLangHelper::setLangCookie(m_container, getDomainBaseUrl("marlo"));
}

void KNuvSharePreLoadWebPage::showSkeleton()
{
    setContentsMargins({});
    if (!m_skeleton) {
        m_skeleton = new KWebShareLoadingSkeletonWidget(this);
        connect(m_skeleton, &KWebShareLoadingSkeletonWidget::sig_close, this,
                &KNuvSharePreLoadWebPage::slot_close);
        m_stack->addWidget(m_skeleton);
    }
    setCurrentWidget(m_skeleton);
    m_reports.skeletonShown(m_subject.fileId);
}

void KNuvSharePreLoadWebPage::updateDragArea(int width)
{
    constexpr int closeButtonWidth = 43;
    m_container->clearDragArea();
    if (!isPopup())
        m_container->addDragArea(KLiteStyle::dpiScaledRect(0, 0, width - closeButtonWidth, 25));
}

void KNuvSharePreLoadWebPage::fileInfoChanged(const QJsonObject &fileInfo)
{
    if (fileInfo.isEmpty())
        return;
    m_subject.fileId = fileInfo.value("fileid").toString();
    m_subject.groupId = fileInfo.value("groupid").toString();
    m_subject.webPageData.insert("fileInfo", fileInfo);
}

void KNuvSharePreLoadWebPage::linkChanged(const QJsonObject &link)
{
    if (!link.isEmpty())
        m_subject.webPageData.insert("link", link);
}

void KNuvSharePreLoadWebPage::userAclChanged(const QJsonObject &userAcl)
{
    m_canDownload = userAcl.value("download").toInt() == 1;
    m_subject.webPageData.insert("userAcl", userAcl);
}

void KNuvSharePreLoadWebPage::secureFileChanged(const QJsonObject &data)
{
    m_secureFile = data.value("secureFile").toBool();
}

void KNuvSharePreLoadWebPage::windowStyleChanged(const QJsonObject &style)
{
    if (!style.isEmpty())
        m_analogPopupStyle = style.value("analogPopupStyle").toBool();
}

bool KNuvSharePreLoadWebPage::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate && isPopup())
        closeUnreported();
    return KNuvShareWebPageBase::event(event);
}

void KNuvSharePreLoadWebPage::showEvent(QShowEvent *event)
{
    ShareDataCollectEvents::reportShareFileOpen();
    setCookies();
    KNuvShareWebPageBase::showEvent(event);
}

void KNuvSharePreLoadWebPage::slot_retry()
{
    if (m_pageNotified && m_showCallbackAdded) {
        setCurrentWidget(webView());
    } else {
        setCurrentWidget(m_loadingContent);
        setContentsMargins(KLiteStyle::dpiScaledMargins(narrowMargins));
    }
    timing()->recordProcessTime("retry", objectName());

    // A page that never registered cannot hear a push.
    if (m_showCallbackAdded)
        return doWebCallBack(true);
    loadShareUrl();
    m_loadTimer.start();
}

void KNuvSharePreLoadWebPage::slot_browserCreated()
{
    LOG_SHARE("%1", objectName());
    m_stages.browserCreated(usageType());
    setCookies();
    timing()->recordStepEnd("browsercreated", objectName());
    if (!canUseShareUrlV4(m_initData))
        timing()->recordStepBegin("loadstart", objectName());
}

void KNuvSharePreLoadWebPage::slot_loadUrlAfterBrowserCreated()
{
    loadShareUrl();
    timing()->recordStepBegin("loadstart", objectName());
}

void KNuvSharePreLoadWebPage::slot_loadStart()
{
    if (m_stages.isLoading())
        return;
    m_stages.loadStarted();
    timing()->recordStepEnd("loadstart", objectName());
    timing()->recordStepBegin("loadurl", objectName());
}

void KNuvSharePreLoadWebPage::slot_loadFinished(bool ok)
{
    LOG_SHARE("%1", objectName());
    m_stages.loadFinished(usageType(), ok);
    if (!ok) {
        timing()->reportFinish(false, "loadurl", {});
        return showErrorContent({});
    }
    timing()->recordStepEnd("loadurl", objectName());
    timing()->recordStepBegin("pagenotify", objectName());
    setCookies();
}

void KNuvSharePreLoadWebPage::slot_loadFinishedWithCode(const QUrl &url, int httpCode)
{
    if (url.toString() != blankPage && httpCode != 200)
        showErrorContent(QString::number(httpCode));
}

void KNuvSharePreLoadWebPage::slot_loadError(const QString &url, const QString &errorText,
                                             int errorCode)
{
    LOG_SHARE("%1 errMsg: %2 errCode: %3", objectName(), errorText, errorCode);
    timing()->reportFinish(false, "loadurl", formatText("%1, %2, %3", url, errorText, errorCode));
    m_stages.loadFinished(usageType(), false, errorText);
    showErrorContent(QString::number(errorCode));
}

void KNuvSharePreLoadWebPage::slot_loadNotifyTimeout()
{
    LOG_SHARE("%1", objectName());
    m_stages.loadFinished(usageType(), false, "timeout");
    if (isMainPanel())
        m_reports.timedOut(m_subject.fileId);
    showErrorContent("timeout");
}

void KNuvSharePreLoadWebPage::slot_showCallBackAdd()
{
    if (isSyncAssistMode() || m_preloadData.isEmpty())
        m_loadTimer.stop();
    // A page registers once in each of its documents: one that registers again has loaded anew, as
    // a page whose server had gone does, and has to be told again what it shows.
    m_showCallbackAdded = true;
    if (m_preloadData.isEmpty())
        return;
    if (!isSyncAssistMode() || !m_subject.fileId.isEmpty()
        || m_servedType == ShareEnum::Page_RealName) {
        doWebCallBack(false);
    }
}

void KNuvSharePreLoadWebPage::slot_pageNotify(const QVariantMap &notice)
{
    const QString type = notice.value("type").toString();
    LOG_SHARE("%1 %2", objectName(), type);
    m_loadTimer.stop();
    forwardCooperationStatus(notice);

    setCurrentWidget(webView());
    if (isMainPanel())
        m_reports.panelShown(m_subject.fileId);

    if (type.compare("done", Qt::CaseInsensitive) == 0) {
        if (canUseShareUrlV4(m_initData))
            timing()->recordStepEnd("loadurl", objectName());
        timing()->recordStepEnd("pagenotify", objectName());
        timing()->reportFinish(true, "finish", {});
    }
    if (!isShareCoopV2())
        pageActionTriggered(ShareEnum::Action_SetShareWindowModality);

    m_pageNotified = true;
    m_stages.pageRendered(usageType());
    pageActionTriggered(ShareEnum::Action_WebPageNotify);
    emit sig_pageNotify();
}

void KNuvSharePreLoadWebPage::slot_pageJump(const QString &nextPage, const QJsonObject &options)
{
    if (nextPage.isEmpty())
        return;
    m_subject.options = options;
    if (nextPage == "cancelshare")
        m_servedType = noPageType;

    QJsonObject data = pageJumpData(nextPage);
    if (!options.isEmpty())
        data.insert("options", options);
    if (options.value("position") == "center") {
        pageActionTriggered(ShareEnum::Action_UpdateWindowStyle);
        pageActionTriggered(ShareEnum::Action_SetShareWindowModality);
    }
    pageActionTriggered(ShareEnum::Action_PageJump, data);
}

void KNuvSharePreLoadWebPage::slot_webSizeRequest(int width, int height)
{
    // Bounded before the margins are added, which could make a huge length overflow.
    const QSize room = screenRoom(this);
    const QSize size =
        preloadedPageSizeFor(m_servedType, QSize(width, height).boundedTo(room)).boundedTo(room);
    m_pageSize = KLiteStyle::dpiScaledSize(size);
    if (isShareCoopV2() || isSyncAssistMode()) {
        setContentsMargins(KLiteStyle::dpiScaledMargins(preloadedPageMargins(m_servedType)));
        updateDragArea(size.width());
    }
    emitResizeAction(size);
}

void KNuvSharePreLoadWebPage::slot_pageTabSwitch(const QString &tab)
{
    if (tab == "settings")
        takePageType(ShareEnum::Page_Setting);
    else if (tab == "collaborators")
        takePageType(ShareEnum::Page_MemberManager);
}

void KNuvSharePreLoadWebPage::slot_openOnlinePage()
{
    KZephUtil::instance()->notifyDoCollaborationHandle(
        {{"filePath", m_pageData.value("filePath").toString()},
         {"fileId", m_pageData.value("fileId").toString()}});
    closeUnreported();
}

void KNuvSharePreLoadWebPage::slot_updateShareStatus(const QString &fileId, bool shared)
{
    m_preloadData.insert("fid", shared ? fileId : "");
}
