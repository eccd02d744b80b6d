#include "jsrouter/widget/web_widget.h"

#include "core/page_browser.h"
#include "core/skin.h"
#include "core/switches.h"
#include "core/widgets/screen_keeper.h"
#include "jsrouter/api/web_widget_js_object.h"
#include "jsrouter/web_view_mgr.h"
#include "jsrouter/widget/status_pages.h"

#include <desktop/foreign_window.h>
#include <ozmlite/app/core_application.h>
#include <ozmlite/app/domain_mgr.h>
#include <ozmlite/web/standard_handlers.h>
#include <ozmlite/web/web_view.h>
#include <ozmlite/web/web_view_container.h>
#include <ozmlite/widgets/lite_button.h>
#include <ozmlite/widgets/lite_shadow_border.h>
#include <ozmlite/widgets/lite_style.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

using namespace KCloudModuleUtil;

namespace JsEnvirionment {
namespace {

constexpr char closeMessage[] = "webWidgetclose";

} // namespace

QRect centredIn(const QRect &area, const QSize &size)
{
    const QSize spare = area.size() - size;
    return {area.topLeft() + QPoint(spare.width() / 2, spare.height() / 2), size};
}

KJsRouterWebWidget::KJsRouterWebWidget(QWidget *parent, KJsRouterWebViewMgr *manager)
    : KJsRouterWebView(parent, "corvane.webwidget")
    , m_manager(manager)
{
    connect(KNuvCloudSkin::instance(), &KNuvCloudSkin::skinChanged, this,
            qOverload<>(&QWidget::update));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(defaultFlags);
    new ScreenKeeper(this);
}

void KJsRouterWebWidget::setContentSize(const QSize &size)
{
    m_contentSize = size;
    if (!isSupportJsRouterWebWidgetUsingOversizedCanvas())
        return KxJSApiWebviewHandler::resizeAboutCentre(this, size);
    updateMask();
    adjustCloseBtn();
    updateDragArea();
    emit sig_webViewSizeChanged();
}

void KJsRouterWebWidget::setVisible(bool visible)
{
    // Minimising and maximising come here too, and must not cost the user what they typed.
    if (visible && !isVisible() && container()) {
        setStatus(WebViewLoadStatus::Reset, closeMessage);
        reload("load");
    }
    KJsRouterWebView::setVisible(visible);
    updateCloseBtnStatus();
}

void KJsRouterWebWidget::initUi()
{
    if (!isSupportJsRouterWebWidgetUsingOversizedCanvas())
        new KLiteShadowBorder(this, this, true, KLiteStyle::dpiScaledInt(10));
    KJsRouterWebView::initUi();
    initStatusWidgets();
    initCloseButton();
    updateMask();

    connect(this, &KJsRouterWebView::sig_webViewStatusChanged, this,
            &KJsRouterWebWidget::updateCloseBtnStatus);
    if (const KDomainMgr *domains = KCoreApplication::getDomainMgr())
        connect(domains, &KDomainMgr::configUpdated, this, &KJsRouterWebWidget::updateLoginCookies);
}

KxWebViewContainer *KJsRouterWebWidget::createWebViewContainer()
{
    auto *container = new KxWebViewContainer(this, "CorvaneWebWidget");
    container->setEnableDrag(true);
    container->disableScrollBar(true);
    connect(container, &KxWebViewContainer::keyBoardEvent, this,
            &KJsRouterWebWidget::slot_keyboardEvent);
    // The window is known by the page that it shows.
    connect(container->getWebView(), &KxWebView::titleChanged, this, &QWidget::setWindowTitle);
    return container;
}

KWebViewAsynJSObject *KJsRouterWebWidget::createJsObject(const QString &name)
{
    auto *object = new KJsRouterWebWidgetJsObject(this, m_manager, name);
    connect(object, &KJsRouterWebWidgetJsObject::sig_dragHeightChanged, this,
            &KJsRouterWebWidget::slot_dragHeightChanged);
    connect(object, &KJsRouterWebWidgetJsObject::sig_webViewLoadFail, this,
            [this] { setStatus(WebViewLoadStatus::LoadFailed, {}); });
    return object;
}

void KJsRouterWebWidget::closeEvent(QCloseEvent *event)
{
    setStatus(WebViewLoadStatus::Reset, closeMessage);
    QWidget::closeEvent(event);
    if (container() && !testAttribute(Qt::WA_DeleteOnClose)
        && isSupportJsRouterWebWidgetLoadDefaultOnClose())
        loadDefaultPage();
}

void KJsRouterWebWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        return QWidget::keyPressEvent(event);

    // The page reports the same key, so by then the widget may be closed or serve another request.
    QTimer::singleShot(0, this, [this, id = m_id] {
        if (isVisible() && id == m_id)
            close();
    });
    event->accept();
}

void KJsRouterWebWidget::mousePressEvent(QMouseEvent *event)
{
    if (rect().contains(event->pos()))
        m_dragOffset = event->globalPos() - pos();
}

void KJsRouterWebWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QScreen *screen = QGuiApplication::screenAt(event->globalPos());
    if (m_dragOffset && screen && screen->availableGeometry().contains(event->globalPos()))
        move(event->globalPos() - *m_dragOffset);
}

void KJsRouterWebWidget::mouseReleaseEvent(QMouseEvent *)
{
    m_dragOffset.reset();
}

void KJsRouterWebWidget::moveEvent(QMoveEvent *event)
{
    // Qt may take a frameless window's place within its new frame for its place on the screen.
    if (event->spontaneous() && pos().isNull())
        desktop::requestPositionNotice(winId());
}

void KJsRouterWebWidget::resizeEvent(QResizeEvent *)
{
    updateMask();
    adjustCloseBtn();
    updateDragArea();
}

void KJsRouterWebWidget::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(
        rect(),
        KDrawHelper::getColorFromTheme(staticMetaObject.className(), KDrawHelper::Prop_Background));
}

// Of the ways to close, only this one tells the router page.
void KJsRouterWebWidget::slot_closeBtnClicked()
{
    hide();
    if (m_manager)
        m_manager->notifyWebViewClose(m_id);
    close();
}

void KJsRouterWebWidget::slot_keyboardEvent(int type, int key)
{
    if (type == KxWebViewContainer::KeyDown && key == KxWebViewContainer::EscapeKeyCode
        && isVisible())
        close();
}

void KJsRouterWebWidget::slot_dragHeightChanged(int height)
{
    m_dragHeight = height;
    updateDragArea();
}

void KJsRouterWebWidget::initStatusWidgets()
{
    auto *failedPage = new KJsRouterWebWidgetLoadFailedWidget(this);
    connect(failedPage, &KJsRouterWebWidgetLoadFailedWidget::sig_reload, this,
            [this] { reload("user click"); });
    registerStatusWidget(WebViewLoadStatus::Loading, new KJsRouterWebWidgetLoadingWidget(this));
    registerStatusWidget(WebViewLoadStatus::LoadFailed, failedPage);
}

void KJsRouterWebWidget::initCloseButton()
{
    m_closeButton = new KLiteButton(this, KLiteButton::CustomSize);
    m_closeButton->setObjectName("closeButton");
    m_closeButton->setFixedSize(KLiteStyle::dpiScaledSize(16, 16));
    m_closeButton->setIcon(KDrawHelper::loadIcon(
        "clean_dialogbox_close_s_16;clean_dialogbox_close_s_16_hover;"
        "clean_dialogbox_close_s_16_click;clean_dialogbox_close_s_16_disable"));
    m_closeButton->hide();
    connect(m_closeButton, &KLiteButton::clicked, this, &KJsRouterWebWidget::slot_closeBtnClicked);
}

// A page that failed to load cannot offer a way out of its own.
void KJsRouterWebWidget::updateCloseBtnStatus()
{
    if (!m_closeButton)
        return;
    m_closeButton->setVisible(m_showCloseButton || status() == WebViewLoadStatus::LoadFailed);
    adjustCloseBtn();
}

void KJsRouterWebWidget::adjustCloseBtn()
{
    if (!m_closeButton)
        return;
    const QRect area = pageArea();
    m_closeButton->move(area.right() + 1 - KLiteStyle::dpiScaledInt(40),
                        area.top() + KLiteStyle::dpiScaledInt(24));
    m_closeButton->raise();
}

void KJsRouterWebWidget::updateMask()
{
    const int radius = KLiteStyle::dpiScaledInt(KDrawHelper::getHintFromTheme(
        staticMetaObject.className(), KDrawHelper::Prop_BorderRadius));
    setMask(KDrawHelper::getBoundRegion(pageArea(), radius));
}

void KJsRouterWebWidget::updateDragArea()
{
    if (!container())
        return;
    const int dragHeight =
        m_dragHeight < 0 ? height() : std::min(m_dragHeight, height()) + pageArea().top();
    container()->clearDragArea();
    container()->addDragArea({0, 0, width(), dragHeight});
}

// So that a widget kept for reuse does not keep the closed page alive.
void KJsRouterWebWidget::loadDefaultPage()
{
    const QString site = getDomainUrl("qoz");
    const QString loaded = container()->getMainFrameLoadedUrl().toString();
    if (!site.isEmpty() && loaded.startsWith(site, Qt::CaseInsensitive))
        container()->loadURL(site + "/plm2/mirco-pages");
}

QRect KJsRouterWebWidget::pageArea() const
{
    return isSupportJsRouterWebWidgetUsingOversizedCanvas() && !m_contentSize.isEmpty()
        ? centredIn(rect(), m_contentSize)
        : rect();
}

} // namespace JsEnvirionment
