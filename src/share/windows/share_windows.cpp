#include "share/windows/share_windows.h"

#include "core/switches.h"
#include "core/widget_helpers.h"
#include "share/common/file_id.h"
#include "share/common/share_source.h"
#include "share/pages/open_share_widget.h"
#include "share/windows/jobs/document_defaults.h"
#include "share/windows/jobs/jobs.h"
#include "share/windows/window_log.h"
#include "usagereport/open_pane_timing_collector.h"

#include <ozmlite/widgets/lite_style.h>
#include <ozmlite/widgets/window_services.h>

#include <QResizeEvent>

using namespace KCloudModuleUtil;
using namespace KNuvShare;

namespace {

constexpr int delayInitMs = 10;

} // namespace

KShareWindows::KShareWindows(QWidget *parent, const QVariantMap &args)
    : KShareBoardWindow(ShareGeneration::Newest, parent, args)
    , m_placement(*this, this)
{
    m_deleteTimer.setSingleShot(true);
    connect(&m_deleteTimer, &QTimer::timeout, this, &QObject::deleteLater);
    if (KTipsClientMgr *tips = tipsClientMgrInstance())
        tips->registerWindow(1, 1, this);
}

KShareWindows::~KShareWindows()
{
    LOG_SHARE("KShareWindows destruction!");
}

void KShareWindows::delayInitUi()
{
    if (isSetUp())
        return;
    loadRequest();
    createBoard();
    if (!isWidgetWillEmbed())
        setShadowOverlappedMode(true);
}

void KShareWindows::handleWidgerPropertyChanged(const WidgetProperty &,
                                                const WidgetProperty &newProperty)
{
    const QVariantMap request = newProperty.ExtMap;
    const bool fromDocument = request["opSource"].toString() == "rozuravadiv";
    const bool wasVisible = isVisible();

    usage().requestArrived();
    m_deleteTimer.stop();
    m_closePreloadTimer.stop();
    jobs().send().closeSendFileWindow();
    const bool wasClosed = std::exchange(m_closed, false);

    if (isSetUp()) {
        // A document prepares its window with several requests, each building on the one before.
        if (wasClosed || (isShareCoopV2() && !fromDocument)) {
            setVisible(false);
            pages().forgetFile();
            forgetRequest();
            m_pageShowReported = false;
        }
        setCloseResult({});
        loadRequest();
    } else {
        delayInitUi();
    }

    if (!isDelayDeleteEnable() || fromDocument || !request["localPath"].toString().isEmpty())
        setAttribute(Qt::WA_DeleteOnClose);
    if (request.contains("bWindowModal"))
        changeModality(request["bWindowModal"].toBool() ? Qt::WindowModal : Qt::NonModal);

    // A buffered output may close the window, and the caller then delete it.
    const QPointer<QWidget> self(this);
    startRequest(takePreloadStatus(m_state));
    if (!self)
        return;
    pages().dropBuiltAhead();
    if (wasVisible && !m_closed)
        setVisible(true);
}

void KShareWindows::startRequest(PreloadStatus status)
{
    const auto type =
        stringToEnum<ShareEnum::PageType>(m_state.argumentMap.value("pageType").toString());
    switch (status) {
    case PreloadStatus::CreateAsDot:
        return becomeDot();
    case PreloadStatus::BecomeVisible:
        return becomeVisible();
    case PreloadStatus::PreloadedAsDot:
        m_state.pageData.insert("isDotSize", true);
        return startPreloaded(type);
    case PreloadStatus::Preloaded:
        return startPreloaded(type);
    case PreloadStatus::StartSharing:
        ensureSharePermission();
        startWorkFlow(ShareEnum::TriggerShare, m_state.shareArgs);
        return showPage(type, m_state.shareArgs);
    case PreloadStatus::StartOpenShare:
        return startDirectOpenShare(type);
    default:
        return handleStartWorkFlow();
    }
}

// Without one, a new link would be editable whatever the kind of document.
void KShareWindows::ensureSharePermission()
{
    if (m_state.argumentMap.value("sharePermission").toString().isEmpty())
        updateDocDefaultSharePermission(m_state.shareArgs);
}

void KShareWindows::startPreloaded(ShareEnum::PageType type)
{
    ensureSharePermission();
    if (type == ShareEnum::Page_Loading)
        m_state.shareArgs.insert("text", waitingText());

    QJsonObject input = QJsonObject::fromVariantMap(m_state.argumentMap);
    input.insert("sharePermission", m_state.shareArgs.value("sharePermission"));
    const bool close = m_state.argumentMap.value("bCloseWorkFlowAfterEnableLink", true).toBool();
    for (QJsonObject *object : {&m_state.pageData, &m_state.shareArgs, &input})
        object->insert("bPageNeedToClose", close);

    startPreloadedShare(input);
    showPage(type, m_state.shareArgs);
    if (type == ShareEnum::Page_Loading)
        setPageContentSize(KLiteStyle::dpiScaledSize(waitingPageSize));
}

void KShareWindows::startDirectOpenShare(ShareEnum::PageType type)
{
    ensureSharePermission();
    QJsonObject input = m_state.shareArgs;
    addOpenShareQuery(input);
    input.insert("directOpenShare", true);
    input.insert("opSource", m_state.argumentMap.value("opSource").toString());
    startWorkFlow(ShareEnum::TriggerShare, input);
    showPage(type, input);

    if (!isCloudFileId(m_state.shareArgs.value("fileId").toString())) {
        m_state.shareArgs.insert("resetPageSize", "true");
        if (isShareCoopV2() && isHideOpenSharePage())
            setPageContentSize(dotSize);
    } else if (type == ShareEnum::Page_Loading) {
        setPageContentSize(KLiteStyle::dpiScaledSize(waitingPageSize));
    }
    setVisible(true);
}

void KShareWindows::handleStartWorkFlow()
{
    if (startOtherThanOpenShare())
        return;

    QJsonObject &arguments = m_state.shareArgs;
    addOpenShareQuery(arguments);
    arguments.insert("resetPageSize", "true");
    if (arguments.value("shareByCopyLink").toBool()) {
        arguments.insert("directOpenShare", true);
        arguments.insert("opSource", m_state.argumentMap.value("opSource").toString());
    }
    LOG_SHARE("KNuvSharePreLoadWebPage");

    KOpenPaneTimingCollector *timing = KOpenPaneTimingCollector::instance();
    timing->start(arguments);
    timing->setAlreadyShared(true);
    timing->reportStart("start", "click entrance");

    if (!workFlows().registerForPrecreatedWorkflowSubcription())
        startWorkFlow(ShareEnum::PreCheckoutInfo, arguments);
    arguments.remove("newShareMenuAction");
    showPage(ShareEnum::Page_OpenShare, m_state.pageData);

    // The first output says which page it will be, and gives the window its size.
    if (isShareCoopV2() && (isHideOpenSharePage() || isOnlyExecuteCollaboration()))
        setPageContentSize(dotSize);
    setVisible(true);
    workFlows().flushPrecreatedOutputs();
}

void KShareWindows::showPage(ShareEnum::PageType type, const QJsonObject &pageInput)
{
    // Callers pass the share arguments and the page data, which change below.
    const QJsonObject data = pageInput; // NOLINT(performance-unnecessary-copy-initialization)
    const QString key = enumToString(type);
    updateDocDefaultSharePermission(m_state.shareArgs);
    takeFileIdsFromPageData(m_state.shareArgs, data);
    emit showPageChanged(key);
    KOpenPaneTimingCollector::instance()->setPageType(key);

    const bool isNew = !pages().findPage(type);
    KNuvSharePageBase *page = pages().obtainPage(type);
    if (!page)
        return;
    preparePage(page, isNew);
    applyPageThemeClass(type);
    page->setPageData(data);
    updateSharePermissionText(m_state.shareArgs, data);
    page->setWebData(m_state.webData);
    pages().push(page, type);

    if (data["options"]["position"] == "center" && isSharedFromDocument()) {
        m_state.argumentMap.insert("isRightConner", false);
        pages().clearAnalogPopupStyle();
        adjustPosition(true);
    }
    if (data["data"]["redisplay"].toBool())
        show();

    if (!pages().makeCurrent(page))
        return resetPageSizeIfAsked(data);

    KPlatformAPIProxy *platform = getPlatformAPIProxy();
    if (platform && !isWidgetWillEmbed() && m_state.argumentMap.value("opSource") != "rozuravadiv")
        platform->presentWindow(this, true);
    resetPageSizeIfAsked(data);
    if (!isCloudFileId(m_state.shareArgs.value("fileId").toString())
        || type == ShareEnum::Page_SendPhysicalFile) {
        page->onPageShow();
    }
    LOG_SHARE("page: %1", key);
}

void KShareWindows::preparePage(KNuvSharePageBase *page, bool isNew)
{
    auto *openSharePage = qobject_cast<KNuvShareOpenShareWidget *>(page);
    if (!openSharePage)
        return;
    if (m_state.shareArgs.value("openShareByCopyLink").toBool())
        openSharePage->setCopyLinkEntrance(true);

    // Only once: starting to share shows this page again.
    if (isNew && isOnlyExecuteCollaboration())
        openSharePage->delaySwitchClicked();
}

void KShareWindows::refreshPage(const QJsonObject &data)
{
    KShareBoardWindow::refreshPage(data);
    if (KNuvSharePageBase *page = pages().current())
        page->setWebData(m_state.webData);
    resetPageSizeIfAsked(data);
}

void KShareWindows::showPageBelow(KNuvSharePageBase *page)
{
    KShareBoardWindow::showPageBelow(page);
    const ShareEnum::PageType type = pages().frontType();
    applyPageThemeClass(type);
    if (type == ShareEnum::Page_PersonalCollaborationWeb)
        page->updatePageType(type);
}

void KShareWindows::resetPageSizeIfAsked(const QJsonObject &data)
{
    KNuvSharePageBase *page = pages().current();
    if (!page || !data["resetPageSize"].toBool())
        return;
    setPageContentSize(page->sizeHint());
    adjustPosition(false);
    if (!std::exchange(m_pageShowReported, true))
        page->reportPageShow();
}

void KShareWindows::applyPageThemeClass(ShareEnum::PageType type)
{
    switch (type) {
    case ShareEnum::Page_ModifyPerm:
    case ShareEnum::Page_InviteMember:
        return applyThemeClass("KShareWindows_White");
    case ShareEnum::Page_Violations:
    case ShareEnum::Page_CertificationForbidden:
    case ShareEnum::Page_WeChat:
    case ShareEnum::Page_QQ:
    case ShareEnum::Page_QRCode:
    case ShareEnum::Page_WaterMask:
    case ShareEnum::Page_SendPhysicalFile:
        return applyThemeClass("KShareWindows_KNuvShareSendPhysicalFile");
    default:
        return applyThemeClass("KShareWindows");
    }
}

void KShareWindows::setPageContentSize(const QSize &size)
{
    if (isOnlyExecuteCollaboration())
        return setFixedSize(dotSize);
    KShareBoardWindow::setPageContentSize(size);
}

void KShareWindows::fitCurrentPage()
{
    KShareBoardWindow::fitCurrentPage();
    adjustPosition(false);
}

void KShareWindows::adjustPosition(bool ignoreCorner)
{
    m_placement.adjustPosition(ignoreCorner);
}

QPoint KShareWindows::rightCornerPos() const
{
    return m_placement.rightCornerPos();
}

// The dot waits for the first output to give it a size. A failure that gives it none would leave
// the user looking at nothing, and the caller without a result.
void KShareWindows::makeFailureSeen(const QJsonObject &out)
{
    if (m_closed || !isVisible() || size() != dotSize || m_state.pageData["isDotSize"].toBool())
        return;
    // Such a window never grows, so only its closing can tell the caller.
    if (isOnlyExecuteCollaboration()) {
        close();
        return;
    }
    showPage(ShareEnum::Page_Error, {{"toast", out["toast"]}});
    fitCurrentPage();
}

bool KShareWindows::isOnlyExecuteCollaboration() const
{
    return m_state.shareArgs["OnlyExecuteCollaboration"].toBool();
}

bool KShareWindows::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && jobs().send().isSendFileWindowVisible())
        hide();
    return KShareBoardWindow::event(event);
}

void KShareWindows::showEvent(QShowEvent *event)
{
    // Coming back from another workspace is no reason to move or to rise.
    if (event->spontaneous())
        return KShareBoardWindow::showEvent(event);

    if (KPlatformAPIProxy *platform = getPlatformAPIProxy(); platform && !isWidgetWillEmbed())
        platform->presentWindow(this, false);
    adjustPosition(false);
    QTimer::singleShot(delayInitMs, this, &KShareWindows::slot_delayInit);
    KShareBoardWindow::showEvent(event);
    logGeometry(__func__);
}

void KShareWindows::slot_delayInit()
{
    if (!isSharedFromDocument())
        pages().tryPreloadCollaborationWebPage();

    const ShareEnum::ShareSource source = currentShareSource();
    if (isVisible() && source != ShareEnum::RozuraVadiv
        && source != ShareEnum::RozuraVadiv_ToolStyle
        && source != ShareEnum::RozuraVadiv_RecentFilePanel) {
        raiseWindowToTop(this);
    }
}

void KShareWindows::resizeEvent(QResizeEvent *event)
{
    if (std::exchange(m_lastSize, event->size()) != event->size()) {
        m_placement.anchorOnResize(event->oldSize());
        logGeometry(__func__);
    }
    KShareBoardWindow::resizeEvent(event);
}

void KShareWindows::logGeometry(const char *function)
{
    logForWindow(*this, function, formatText("%1 %2 %3 %4", x(), y(), width(), height()));
}

void KShareWindows::closeEvent(QCloseEvent *event)
{
    // A kept window is closed again at every sign-out, but its caller has had its result.
    if (std::exchange(m_closed, true))
        return event->accept();

    m_closePreloadTimer.stop();
    m_signIn.dropPendingAction();
    workFlows().dropPrecreatedWorkFlow();
    if (isWidgetWillEmbed()) {
        deleteLater();
    } else if (isDelayDeleteEnable() && isSetUp()) {
        pages().forgetFile();
        m_deleteTimer.start(delayDeleteTime());
        // The next request starts from fresh pages. Dropping this one's now, while the window is
        // hidden, spares that request the work, and so does building the page that it will most
        // likely show.
        QTimer::singleShot(0, this, [this] {
            if (!m_closed)
                return;
            const bool sharedOpenly = pages().findPage(ShareEnum::Page_OpenShare);
            pages().clearPageStack();
            if (sharedOpenly)
                pages().buildAhead(ShareEnum::Page_OpenShare);
        });
    }
    KShareBoardWindow::closeEvent(event);
}
