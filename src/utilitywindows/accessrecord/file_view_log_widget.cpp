#include "utilitywindows/accessrecord/file_view_log_widget.h"

#include "core/page_browser.h"
#include "core/page_escape.h"
#include "core/widgets/screen_fit_area.h"
#include "share/procedures/share_requests.h"
#include "utilitywindows/accessrecord/file_view_log_error_page.h"
#include "utilitywindows/accessrecord/file_view_log_js_api.h"
#include "utilitywindows/accessrecord/file_view_log_loading_frame_widget.h"
#include "utilitywindows/accessrecord/file_view_log_title_bar.h"

#include <ozmlite/web/web_view_container.h>
#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_shadow_border.h>
#include <ozmlite/widgets/lite_style.h>

#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace KDrawHelper;

namespace {

using Window = KNuvCloudWidget_FileViewLogWidget;

constexpr int loadTimeoutMs = 15000;
constexpr int mostCrashReloads = 3;
constexpr int httpOk = 200;

QString accessRecordUrl()
{
    const QString site = KCloudModuleUtil::getDomainUrl("yunbizcdn");
    return site.isEmpty()
        ? site
        : site + "/cloud_static_pages/nuv_share_mgr/access-record/access-record.html";
}

} // namespace

KNuvCloudWidget_FileViewLogWidget::KNuvCloudWidget_FileViewLogWidget(QWidget *parent,
                                                                     const QVariantMap &args)
    : FramelessWindow(parent, args)
{
    m_loadTimer.setSingleShot(true);
    m_loadTimer.setInterval(loadTimeoutMs);
    m_loadTimer.callOnTimeout(this, [this] { finishLoad(false); });
}

void KNuvCloudWidget_FileViewLogWidget::delayInitUi()
{
    FramelessWindow::delayInitUi();
    const int radius = scaledHint(Prop_BorderRadius, 4);
    const int inset = scaledHint(Prop_BorderWidth, 1) + radius;
    setWindowTitle(tr("Access Record"));
    const QSize size = KLiteStyle::dpiScaledSize(476, 450).shrunkBy(QMargins() + inset);
    auto *border = new KLiteShadowBorder(this, this, true, KLiteStyle::dpiScaledInt(20));
    border->setRadius(radius);

    // On a small screen the record keeps its size and scrolls below the title bar, which stays in
    // sight with its close button.
    m_titleBar = new FileViewLogTitleBar(this, inset);
    connect(m_titleBar, &FileViewLogTitleBar::feedbackClicked, this,
            &Window::slot_feedbackBtnClicked);
    connect(m_titleBar, &FileViewLogTitleBar::closeClicked, this, &Window::slot_closeBtnClicked);
    auto *record = new QWidget;
    auto *area = new ScreenFitArea(this, record);
    auto *windowLayout = new QVBoxLayout(this);
    resetLayout(windowLayout);
    windowLayout->addWidget(m_titleBar);
    windowLayout->addWidget(area);

    m_content = new QStackedLayout(record);
    m_loadingFrame = new KNuvCloudWidget_FileViewLogLoadingFrameWidget(this);
    m_content->addWidget(m_loadingFrame);
    const int titleHeight = m_titleBar->sizeHint().height();
    const QSize fitted = area->fit(size - QSize(0, titleHeight),
                                   ScreenFitArea::roomFor(this, {0, titleHeight, 0, 0}));
    setFixedSize(fitted + QSize(0, titleHeight));
    // The window holds the focus as it opens, so that Enter fires nothing that the user has not
    // chosen; Tab goes on to the title bar and the record.
    setFocus(Qt::OtherFocusReason);

    initWebView();
    m_api->setFileData(FileViewLogArgs::fromJson(getWidgetProperty().WidgetArgs));
    slot_skinChanged();
    reload();
}

void KNuvCloudWidget_FileViewLogWidget::initWebView()
{
    using Api = KNuvCloudFileViewLogJsApi;
    using Container = KxWebViewContainer;

    m_container = new Container(this, 0, "kstartpage_access_record", 0, "heliximg");
    m_container->setErrorPage("");
    connect(m_container, &Container::loadFinishedWithCode, this,
            &Window::slot_onLoadFinishedWithCode);
    connect(m_container, &Container::renderProcAbnormalTerminate, this,
            &Window::slot_onWebViewAbnormalTerminate);
    connect(m_container->getWebView(), &KxWebView::loadError, this, [this] { finishLoad(false); });

    m_api = new Api(this, m_container);
    m_container->disableScrollBar(true);
    m_container->setJavaScriptObject("clientAPI", m_api);
    passEscapeToWindow(m_container, this);
    m_container->setEnableDrag(false);
    connect(m_api, &Api::sig_shareFile, this, &Window::slot_shareFile);
    connect(m_api, &Api::sig_cancelShareFile, this, &Window::slot_cancelShareFile);
    m_content->addWidget(m_container->getWebView());
}

void KNuvCloudWidget_FileViewLogWidget::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), getColorFromTheme(themeClass(), Prop_Background, Qt::white));
}

void KNuvCloudWidget_FileViewLogWidget::slot_skinChanged()
{
    m_titleBar->applySkin();
    if (m_errorPage)
        m_errorPage->applySkin();
    update();
}

void KNuvCloudWidget_FileViewLogWidget::reload()
{
    QTimer::singleShot(0, this, &Window::slot_startLoad);
}

void KNuvCloudWidget_FileViewLogWidget::slot_startLoad()
{
    m_loadEnded = false;
    m_content->setCurrentWidget(m_loadingFrame);
    m_loadTimer.start();
    if (std::exchange(m_browserCreateRequested, true))
        m_container->loadURL(accessRecordUrl());
    else
        m_container->createBrowser(accessRecordUrl());
}

void KNuvCloudWidget_FileViewLogWidget::finishLoad(bool ok)
{
    if (std::exchange(m_loadEnded, true))
        return;
    m_loadTimer.stop();
    if (ok)
        m_content->setCurrentWidget(m_container->getWebView());
    else
        showErrorPage();
}

void KNuvCloudWidget_FileViewLogWidget::showErrorPage()
{
    if (!m_errorPage) {
        m_errorPage = new FileViewLogErrorPage(this, m_titleBar->height());
        connect(m_errorPage, &FileViewLogErrorPage::reloadClicked, this, &Window::reload);
        m_content->addWidget(m_errorPage);
    }
    m_content->setCurrentWidget(m_errorPage);
}

void KNuvCloudWidget_FileViewLogWidget::slot_onLoadFinishedWithCode(const QUrl &url, int code)
{
    if (url.isLocalFile())
        finishLoad(true);
    else if (url.scheme() == "http" || url.scheme() == "https")
        finishLoad(code == httpOk);
}

void KNuvCloudWidget_FileViewLogWidget::slot_onWebViewAbnormalTerminate()
{
    if (m_crashReloads < mostCrashReloads) {
        ++m_crashReloads;
        return reload();
    }
    m_loadEnded = false;
    finishLoad(false);
}

void KNuvCloudWidget_FileViewLogWidget::slot_closeBtnClicked()
{
    m_container->stopLoad();
    m_loadTimer.stop();
    m_content->setCurrentWidget(m_loadingFrame);
    close();
}

void KNuvCloudWidget_FileViewLogWidget::slot_feedbackBtnClicked()
{
    KCloudModuleUtil::openFeedbackPage("fileaccessrecords", "1000008", tr("File Access Records"),
                                       {}, true);
    slot_closeBtnClicked();
}

void KNuvCloudWidget_FileViewLogWidget::slot_shareFile()
{
    const FileViewLogArgs &file = m_api->fileData();
    nuv::zeph::ShowFileShareDlgArg request;
    request.fileId = file.fileId.toStdString();
    request.groupId = file.groupId.toStdString();
    request.filePath = file.filePath.toStdString();
    request.fileName = file.fileName.toStdString();
    request.appName = "duviduzez";
    sendRequest("showFileShareDlg", request);
}

void KNuvCloudWidget_FileViewLogWidget::slot_cancelShareFile()
{
    const FileViewLogArgs &file = m_api->fileData();
    sendRequest("cancelFileShare", KNuvShare::cancelShareRequest(file.fileId, file.groupId));
}
