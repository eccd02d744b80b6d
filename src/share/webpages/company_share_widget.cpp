#include "share/webpages/company_share_widget.h"

#include "core/log.h"
#include "core/remote_config.h"
#include "core/switches.h"
#include "core/widgets/toast_types.h"
#include "share/common/share_source.h"
#include "share/pages/widgets/loading_content_widget.h"
#include "share/pages/widgets/loading_skeleton_widget.h"
#include "share/webpages/account_cookies.h"
#include "share/webpages/company_js_api.h"
#include "share/webpages/file_actions.h"
#include "share/webpages/page_address.h"
#include "share/webpages/page_geometry.h"
#include "usagereport/open_pane_timing_collector.h"

#include <ozmlite/web/web_view_container.h>
#include <ozmlite/widgets/lite_style.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

using namespace KCloudModuleUtil;

namespace {

constexpr int loadTimeoutMs = 20000;

// The newer web page asks for this much more than it fills.
constexpr int sizeExcess = 3;

} // namespace

QStringList readCompanySharePanelExportList()
{
    return cloudConfigValue(56175, "Share_panel_export", QString("")).toString().split(',');
}

KNuvShareCompanyShareWidget::KNuvShareCompanyShareWidget(const QString &name, QWidget *parent)
    : KNuvShareWebPage(name, parent)
    , m_reports(this, name)
{
    m_loadTimer.setInterval(loadTimeoutMs);
}

KNuvShareCompanyShareWidget::~KNuvShareCompanyShareWidget()
{
    if (giveContainerBack(m_preloadLibrary))
        LOG_SHARE("KNuvShareCompanyShareWidget recovery webConainer with key knuvcloudmodule");
}

void KNuvShareCompanyShareWidget::init()
{
    createCompanyContents(isShareCoopV2());
    const bool adopted = adoptContainer(m_preloadLibrary);
    if (adopted)
        LOG_SHARE("KNuvShareCompanyShareWidget use preloadBrowser");
    attachCompanyContainer();
    if (m_url.isEmpty())
        return;

    // Only now that there is a container does the address carry the trace.
    m_url = buildCompanyShareUrl();
    if (m_container->isBrowserCreated())
        emit m_container->browserCreated();
    else
        KOpenPaneTimingCollector::instance()->recordStepBegin("browsercreated");
    startLoad();
}

void KNuvShareCompanyShareWidget::initPlainContent()
{
    createCompanyContents(false);
    createContainer();
    attachCompanyContainer();
    if (!m_url.isEmpty())
        startLoad();
}

void KNuvShareCompanyShareWidget::createCompanyContents(bool withSkeleton)
{
    m_pageSize = getDefaultSize();
    const QMargins margins = KLiteStyle::dpiScaledMargins(frameMargins);
    if (withSkeleton) {
        createContents(new KWebShareLoadingSkeletonWidget(this));
    } else {
        createContents(new KNuvShareLoadingContentWidget(this));
        m_loadingContent->setContentsMargins(margins);
    }
    m_errorContent->setContentsMargins(margins);
}

void KNuvShareCompanyShareWidget::attachCompanyContainer()
{
    m_container->addDragArea(KLiteStyle::dpiScaledRect(0, 0, 600, 80));
    m_container->disableScrollBar(true);
    attachContainer();
}

KNuvShareWebPageJsApi *KNuvShareCompanyShareWidget::createJsApi()
{
    using Api = KNuvCompanyShareWebPageJsApi;
    using Page = KNuvShareCompanyShareWidget;

    auto *api = new Api(this, m_container);
    connect(api, &Api::sig_message, this, &Page::slot_message);
    connect(api, &Api::sig_webLoadFinished, this, &Page::slot_webLoadFinished);
    connect(api, &Api::sig_shareCancelled, this, &Page::slot_shareCancelled);
    new FileActions(api, this, [this] {
        return m_pageData.value("userAcl")["download"].toInt() == 1
            && !m_pageData.value("secureFile").toBool();
    });
    return api;
}

QSize KNuvShareCompanyShareWidget::getDefaultSize() const
{
    if (isShareCoopV2())
        return KLiteStyle::dpiScaledSize(360, 590);
    if (m_pageData.value("secureFile").toBool())
        return KLiteStyle::dpiScaledSize(600, 586);
    if (m_pageData.contains("canShare") && !m_pageData.value("canShare").toBool()) {
        const bool linkClosed = m_pageData.value("link")["status"] == "close";
        return KLiteStyle::dpiScaledSize(600, linkClosed ? 405 : 430);
    }
    return KLiteStyle::dpiScaledSize(600, 630);
}

QWidget *KNuvShareCompanyShareWidget::mainWebWidget() const
{
    // The web page may well report before its load counts as finished.
    if (isShareCoopV2() && m_outcome != LoadOutcome::PageReported)
        return m_loadingContent;
    return webView() ? webView() : m_errorContent;
}

QString KNuvShareCompanyShareWidget::fileIdFrom(const QJsonObject &fileInfo) const
{
    const QString fileId = fileInfo.value("fileid").toString();
    return fileId.isEmpty() ? m_pageData.value("fileId").toString() : fileId;
}

QString KNuvShareCompanyShareWidget::companyFileUrl(const QString &fileId, const QString &pageName)
{
    return QString("%1/plm2/mirco-pages/file/%2/%3")
        .arg(domainUrlByKey("qoz"), QString(QUrl::toPercentEncoding(fileId)), pageName);
}

QString KNuvShareCompanyShareWidget::buildCompanyShareUrl() const
{
    QString address = companyFileUrl(m_fileId, "share")
        + QString("?heightOverflow=%1").arg(isHeightOverflow() ? "true" : "false");

    const KOpenPaneTimingCollector *timing = KOpenPaneTimingCollector::instance();
    if (const qint64 startTime = timing->startTime(); m_container && startTime != 0)
        address += "&startTime=" + QString::number(startTime) + "&traceId=" + timing->traceId();

    static const QStringList exportList = readCompanySharePanelExportList();
    return withExportList(address, exportList);
}

bool KNuvShareCompanyShareWidget::isHeightOverflow() const
{
    const QScreen *screen = QGuiApplication::screenAt(mapToGlobal(geometry().topLeft()));
    return screen
        && KLiteStyle::dpiScaled(collaborationPanelHeight(m_pageData))
        > screen->availableGeometry().height();
}

void KNuvShareCompanyShareWidget::fileInfoChanged(const QJsonObject &fileInfo)
{
    m_fileId = fileIdFrom(fileInfo);
    if (m_fileId.isEmpty())
        return;

    m_webLoaded = false;
    m_url = buildCompanyShareUrl();
    startLoad();
    m_pageSize = getDefaultSize();
}

void KNuvShareCompanyShareWidget::toastChanged(const QJsonObject &toast)
{
    if (toast.value("force").toBool())
        KNuvShareWebPage::toastChanged(toast);
}

void KNuvShareCompanyShareWidget::windowStyleChanged(const QJsonObject &style)
{
    if (!style.isEmpty())
        m_analogPopupStyle = style.value("analogPopupStyle").toBool();
}

void KNuvShareCompanyShareWidget::reload()
{
    m_webLoaded = false;
    KNuvShareWebPage::reload();
}

void KNuvShareCompanyShareWidget::resetSkeletonTheme()
{
    if (auto *skeleton = qobject_cast<KWebShareLoadingSkeletonWidget *>(m_loadingContent))
        skeleton->refreshTheme();
}

bool KNuvShareCompanyShareWidget::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate && m_analogPopupStyle && isShareCoopV2())
        closeUnreported();
    return KNuvShareWebPage::event(event);
}

void KNuvShareCompanyShareWidget::showEvent(QShowEvent *event)
{
    // With no load under way, nothing would ever take the loading content away again.
    if (!event->spontaneous() && m_outcome == LoadOutcome::Pending) {
        setCurrentWidget(m_loadingContent);
        m_reports.skeletonShown(m_fileId);
    }
    KNuvShareWebPage::showEvent(event);
}

void KNuvShareCompanyShareWidget::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        slot_close();
    KNuvShareWebPage::keyReleaseEvent(event);
}

void KNuvShareCompanyShareWidget::slot_loadNotifyTimeout()
{
    KNuvShareWebPage::slot_loadNotifyTimeout();
    m_reports.timedOut(m_fileId);
}

void KNuvShareCompanyShareWidget::slot_webLoadFinished()
{
    KOpenPaneTimingCollector::instance()->recordStepEnd("pagenotify");
    KOpenPaneTimingCollector::instance()->reportFinish(true, "finish", {});
    if (isShareCoopV2())
        setCurrentWidget(webView());
    m_reports.panelShown(m_fileId);

    m_loadTimer.stop();
    m_outcome = LoadOutcome::PageReported;
    m_webLoaded = true;
    emitResizeAction(m_pageSize);
}

void KNuvShareCompanyShareWidget::slot_webSizeRequest(int width, int height)
{
    const int excess = isShareCoopV2() ? sizeExcess : 0;
    const QSize size = KLiteStyle::dpiScaledSize(width - excess, height - excess);

    // Sizes asked for while the page loads take effect together, once it has loaded.
    if (std::exchange(m_pageSize, size) != size && m_webLoaded)
        emitResizeAction(size);
}

void KNuvShareCompanyShareWidget::slot_message(const QString &text, const QString &type)
{
    static const QHash<QString, ToastType> toastTypes = {{"Success", ToastType::Success},
                                                         {"Error", ToastType::Error}};
    if (!text.isEmpty())
        emit sig_showToast(int(toastTypes.value(type, ToastType::General)), text, {});
}

void KNuvShareCompanyShareWidget::slot_shareCancelled()
{
    if (isSyncAssistMode() && KNuvShare::currentShareSource() == ShareEnum::RozuraVadiv)
        pageActionTriggered(ShareEnum::Action_StopCollaboration);
}
