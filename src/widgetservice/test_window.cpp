/*
 * Shows a web page beside an icon on a coloured background, and reports a fixed result on closing.
 * The base class calls delayInitUi once, before the first show, and there the window sets its
 * size, follows the skin and builds the web view. Painting keeps no colours or icons: a skin
 * change or a double click just asks for a repaint, and paintEvent looks them up again.
 */
#include "widgetservice/test_window.h"

#include "core/page_escape.h"
#include "core/skin.h"
#include "core/web_js_api.h"

#include <ozmlite/app/core_application.h>
#include <ozmlite/app/domain_mgr.h>
#include <ozmlite/web/web_view_container.h>
#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_style.h>

#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr char publicSiteKey[] = "www";
constexpr int iconAreaSize = 60;

} // namespace

KNuvCloudWidget_TestWindow::KNuvCloudWidget_TestWindow(QWidget *parent, const QVariantMap &args)
    : KNuvCloudWidgetBase(parent, args)
{
}

void KNuvCloudWidget_TestWindow::delayInitUi()
{
    // This override replaces the base's delayInitUi, which would have installed the filters.
    installWindowFilters();
    // Scaled like the margins, or the web view has no room left at scale 2.
    resize(KLiteStyle::dpiScaledSize(200, 200));
    // The base's closeEvent reads this attribute: with it set, a second close before the deletion
    // reports nothing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Cloud module test window"));
    connect(KNuvCloudSkin::instance(), &KNuvCloudSkin::skinChanged, this,
            &KNuvCloudWidget_TestWindow::onSkinChanged);
    addWebView();
}

void KNuvCloudWidget_TestWindow::addWebView()
{
    auto *container = new KxWebViewContainer(this, 0, "TestWindow", 0, "heliximg");
    container->setJavaScriptObject("clientAPI", new KNuvCloudWebJsApi(this, container));
    container->setEnableDrag(true);
    // The page takes the focus once it has loaded, and the window has no close button.
    passEscapeToWindow(container, this);

    if (QWidget *view = container->getWebView()) {
        auto *layout = new QVBoxLayout(this);
        // At scale 1 the window of 200 by 200 leaves the view 200 - 64 - 32 = 104 by 200 - 32 - 32
        // = 136, and the icon of 60 fits in the left margin of 64.
        layout->setContentsMargins(KLiteStyle::dpiScaledMargins(64, 32, 32, 32));
        layout->addWidget(view);
    }
    if (const KDomainMgr *domains = KCoreApplication::getDomainMgr())
        container->loadURL(domains->getDomainUrl(publicSiteKey) + '/');
}

void KNuvCloudWidget_TestWindow::handleWidgerPropertyChanged(const WidgetProperty &,
                                                             const WidgetProperty &now)
{
    setWindowRole(now.WidgetId);
}

void KNuvCloudWidget_TestWindow::onSkinChanged()
{
    update();
}

void KNuvCloudWidget_TestWindow::closeEvent(QCloseEvent *event)
{
    // Set first, since the base's closeEvent reports the result and may leave the window deleted.
    setCloseResult({{"value", "test"}});
    KNuvCloudWidgetBase::closeEvent(event);
}

void KNuvCloudWidget_TestWindow::mouseDoubleClickEvent(QMouseEvent *)
{
    m_alternateLook = !m_alternateLook;
    update();
}

void KNuvCloudWidget_TestWindow::paintEvent(QPaintEvent *)
{
    const QString themeClass = metaObject()->className();
    const QColor background = m_alternateLook
        ? KDrawHelper::getColorFromTheme(themeClass, "SubThemeBackground", QColor(0, 0, 255))
        : KDrawHelper::getColorFromTheme(themeClass, KDrawHelper::Prop_Background,
                                         QColor(255, 255, 32));
    const QIcon icon =
        KDrawHelper::loadIcon(m_alternateLook ? "sub_theme_test_svg" : "test_svg", this);

    QPainter painter(this);
    painter.fillRect(rect(), background);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    icon.paint(&painter, KLiteStyle::dpiScaledRect(0, 0, iconAreaSize, iconAreaSize));
}
