#include "utilitywindows/folderselector/folder_selector_window.h"

#include "core/page_escape.h"
#include "core/paths.h"
#include "core/widgets/screen_fit_area.h"
#include "utilitywindows/folderselector/folder_selector_js_api.h"
#include "widgetservice/modal/window_modal.h"
#include "zephclient/service_call.h"

#include <ozmlite/web/web_view_container.h>
#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_shadow_border.h>
#include <ozmlite/widgets/lite_style.h>

#include <QPainter>
#include <QVBoxLayout>

using namespace KCloudModuleUtil;

namespace {

constexpr int modalJoinTimeoutMs = 3000;
constexpr char pagePath[] = "mui/default/html/folderselector/dist/index.html";

} // namespace

void KNuvCloudWidget_FolderSelectorWindow::delayInitUi()
{
    FramelessWindow::delayInitUi();
    updateOperationDataInfo(getWidgetProperty().WidgetArgs);

    auto *border = new KLiteShadowBorder(this, this, false, KLiteStyle::dpiScaledInt(20));
    border->setRadius(KLiteStyle::dpiScaledInt(4));
    KDrawHelper::resetLayout(new QVBoxLayout(this));
    createWebView();

    if (!m_info.modalConnectName.isEmpty()) {
        KWindowModal::instance()->startClient(
            this, m_info.modalConnectName, [result = m_modalResult] { return *result; },
            modalJoinTimeoutMs, true);
    }
}

void KNuvCloudWidget_FolderSelectorWindow::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(
        rect(),
        KDrawHelper::getColorFromTheme(themeClass(), KDrawHelper::Prop_Background, Qt::white));
}

void KNuvCloudWidget_FolderSelectorWindow::updateOperationDataInfo(const QJsonObject &args)
{
    const OperationDataInfo info = OperationDataInfo::parseWidgetArgs(args);
    if (!info.isValid())
        return;
    m_info = info;
    updateWindowTitle();
}

void KNuvCloudWidget_FolderSelectorWindow::updateWindowTitle()
{
    const QHash<int, QString> titles = {
        {OperationDataInfo::SaveAs, tr("SaveAs")},
        {OperationDataInfo::Move, tr("Move To")},
        {OperationDataInfo::Copy, tr("Copy To")},
        {OperationDataInfo::UploadFiles, tr("Upload To")},
        {OperationDataInfo::UploadFile, tr("Upload To")},
        {OperationDataInfo::UploadForCaller, tr("Upload To")},
        {OperationDataInfo::MoveAlternative, tr("Move To")},
        {OperationDataInfo::Send, tr("Send To")},
        {OperationDataInfo::Sync, tr("Sync To")},
        // What the page says it asks for.
        {OperationDataInfo::PickFile, tr("Choose a file")},
        {OperationDataInfo::PickFolder, tr("Choose a folder")},
    };
    setWindowTitle(titles[m_info.operation]);
}

void KNuvCloudWidget_FolderSelectorWindow::createWebView()
{
    using Api = KNuvCloudFolderSelectorJsApi;
    using Window = KNuvCloudWidget_FolderSelectorWindow;

    auto *container = new KxWebViewContainer(this, "FolderSelectorWindow");
    m_api = new Api(this, container);
    m_api->slot_setOperationDataInfo(m_info);
    container->setJavaScriptObject("clientAPI", m_api);
    passEscapeToWindow(container, this);
    container->setEnableDrag(true);
    const QSize size = KLiteStyle::dpiScaledSize(800, 520);
    container->addDragArea({0, 0, size.width(), KLiteStyle::dpiScaledInt(20)});

    connect(container, &KxWebViewContainer::loadFinished, this, &Window::slot_loadFinished);
    connect(m_api, &Api::sig_closeDlg, this, &Window::close);
    connect(m_api, &Api::sig_hideDlg, this, &Window::hide);
    connect(m_api, &Api::sig_closeDlgWithResult, this, &Window::slot_selectFinishedToCloseDlg);
    connect(m_api, &Api::sig_executeContext, this, &Window::slot_executeContext);
    connect(m_api, &Api::sig_showWhenUserOpenPrivateFolderInFolderSelector, this,
            &Window::slot_showOpenPrivateFolder);

    // On a small screen the page keeps its size, and the window scrolls it.
    auto *area = new ScreenFitArea(this, container->getWebView());
    layout()->addWidget(area);
    setFixedSize(area->fit(size, ScreenFitArea::roomFor(this)));
    container->createBrowser(toFileUrl(resourceFilePath(pagePath)));
}

void KNuvCloudWidget_FolderSelectorWindow::slot_loadFinished(bool ok)
{
    if (ok)
        m_api->sendOperationEvent();
}

void KNuvCloudWidget_FolderSelectorWindow::slot_executeContext(const QJsonObject &selection)
{
    setCloseResult(selection);
    close();
}

void KNuvCloudWidget_FolderSelectorWindow::slot_selectFinishedToCloseDlg(const QString &text)
{
    *m_modalResult = m_info.base64Result ? QString(text.toUtf8().toBase64()) : text;
    close();
}

void KNuvCloudWidget_FolderSelectorWindow::slot_showOpenPrivateFolder(const QString &fileName,
                                                                      const QString &fileId,
                                                                      const QString &groupId,
                                                                      const QString &handleSource,
                                                                      bool privateFolderExist)
{
    callService("showUserOpenPrivateFolder",
                {{"userId", KZephUtil::instance()->getUserId()},
                 {"fileName", fileName},
                 {"fileId", fileId},
                 {"groupId", groupId},
                 {"operation", QString::number(m_info.operation)},
                 {"handleSource", handleSource},
                 {"isPrivateFolderExist", flagText(privateFolderExist)}});
}
