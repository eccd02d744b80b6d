#include "share/windows/share_windows_2022.h"

#include "core/log.h"
#include "core/skin.h"
#include "core/web_js_api.h"
#include "core/widget_helpers.h"
#include "share/common/share_source.h"
#include "share/pages/page_base.h"
#include "share/windows/page_scroll_area.h"

#include <desktop/foreign_window.h>
#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_shadow_border.h>
#include <ozmlite/widgets/lite_style.h>
#include <pelo/settings.h>

#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

using KNuvShare::currentShareSource;

namespace {

constexpr char themeClass[] = "sharePageTheme";
constexpr int delayInitMs = 100;
constexpr int centreTolerance = 3;

ShareEnum::PageType firstPage()
{
    const pelo::KNUVCloudSettings settings;
    if (settings.value("share/webDebug").toBool())
        return ShareEnum::Page_Setting;
    return settings.value("share/guideDebug").toBool() ? ShareEnum::Page_Guide
                                                       : ShareEnum::Page_Loading;
}

} // namespace

KShareWindows2022::KShareWindows2022(QWidget *parent, const QVariantMap &args)
    : KNuvCloudWidgetBase(parent, args)
    , ShareWindowCore(ShareGeneration::First, this, this)
{
}

void KShareWindows2022::delayInitUi()
{
    KNuvCloudSkin::instance();
    installWindowFilters();
    setAttribute(Qt::WA_DeleteOnClose);
    loadRequest();
    setWindowFlags(prepareFrame());
    setWindowModality(currentShareSource() == ShareEnum::Zephdesk ? Qt::NonModal : Qt::WindowModal);

    auto *shadow = new KLiteShadowBorder(this, this, false, KLiteStyle::dpiScaledInt(8));
    shadow->setRadius(KDrawHelper::getHintFromTheme(themeClass, KDrawHelper::Prop_BorderRadius, 2));

    // The window's size is the current page's, not the largest page's.
    auto *layout = new QVBoxLayout(this);
    KDrawHelper::resetLayout(layout);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    createPageStack();
    layout->addWidget(pageArea());
    pages().preloadWebPages();
}

void KShareWindows2022::showPage(ShareEnum::PageType type, const QJsonObject &data)
{
    KNuvSharePageBase *page = pages().obtainPage(type);
    if (!page)
        return;
    page->setPageData(QJsonObject(data));
    pages().push(page, type);
    // Current first: whether a page scrolls its own content decides how it is sized.
    const bool switched = pages().makeCurrent(page);
    setPageContentSize(page->sizeHint());
    if (switched)
        LOG_SHARE("page: %1", KNuvShare::enumToString(type));
}

void KShareWindows2022::showPageBelow(KNuvSharePageBase *page)
{
    pages().makeCurrent(page);
    setPageContentSize(page->sizeHint());
}

void KShareWindows2022::setPageContentSize(const QSize &size)
{
    // On a small screen the window goes no further than the screen's edge, and the page scrolls.
    if (size.isValid() && isSetUp())
        setFixedSize(pageArea()->fit(size, KCloudModuleUtil::availableScreenSize(this)));
}

void KShareWindows2022::fitCurrentPage()
{
    if (const QWidget *page = pages().current())
        setPageContentSize(page->sizeHint());
}

void KShareWindows2022::showEvent(QShowEvent *event)
{
    // Being restored from the task bar must not start the flow again.
    if (event->spontaneous())
        return KNuvCloudWidgetBase::showEvent(event);

    usage().requestArrived();
    showPage(firstPage(), {});
    startWorkFlow(ShareEnum::TriggerShare, m_state.shareArgs);

    const QWidget *parent = parentWidget();
    if (parent && currentShareSource() == ShareEnum::RozuraVadiv_ToolStyle) {
        move(parent->mapToGlobal(parent->rect().bottomRight())
             + QPoint(-width(), KLiteStyle::dpiScaledInt(8)));
    } else {
        centreOnReference();
    }
    // The first page may come at once: it too keeps the window's centre.
    updateAnchorCentre();
    QTimer::singleShot(delayInitMs, this, &KShareWindows2022::slot_delayInitWindowCenter);
    KNuvCloudWidgetBase::showEvent(event);
}

// Qt centres a dialog as if it had the frame of a decorated window, which this one has not, and
// at the size that it had before its first page.
void KShareWindows2022::centreOnReference()
{
    QRect reference;
    if (const QWidget *parent = parentWidget()) {
        const QWidget *outer = parent->window();
        reference = QRect(outer->mapToGlobal(QPoint()), outer->size());
    } else if (const QScreen *screen = KCloudModuleUtil::screenUnderPointer()) {
        reference = screen->availableGeometry();
    } else if (const QScreen *primary = QGuiApplication::primaryScreen()) {
        reference = primary->availableGeometry();
    }
    if (reference.isValid())
        move(reference.center() - rect().center());
}

void KShareWindows2022::slot_delayInitWindowCenter()
{
    updateAnchorCentre();
    if (currentShareSource() == ShareEnum::Zephdesk)
        activateWindow();
}

void KShareWindows2022::updateAnchorCentre()
{
    if (!isVisible())
        return;

    // Rounding would otherwise walk the window across the screen, a pixel for every page.
    const QPoint centre = mapToGlobal(rect().center());
    const QPoint shift = centre - m_anchorCentre.value_or(centre);
    if (!m_anchorCentre || qMax(qAbs(shift.x()), qAbs(shift.y())) >= centreTolerance)
        m_anchorCentre = centre;
}

bool KShareWindows2022::event(QEvent *event)
{
    if (event->type() == QEvent::Move) {
        // Qt may take a frameless window's place within its new frame for its place on the screen.
        if (event->spontaneous() && pos().isNull())
            desktop::requestPositionNotice(winId());
        else if (m_anchorCentre && size() == m_lastSize)
            updateAnchorCentre();
    }
    return KNuvCloudWidgetBase::event(event);
}

void KShareWindows2022::resizeEvent(QResizeEvent *event)
{
    if (std::exchange(m_lastSize, event->size()) != event->size() && m_anchorCentre) {
        const QPoint position = *m_anchorCentre - QPoint(width() / 2, height() / 2);
        const QScreen *screen = KCloudModuleUtil::screenUnderPointer();
        move(qMax(position.x(), screen ? screen->geometry().left() : 0), qMax(position.y(), 0));
    }
    KNuvCloudWidgetBase::resizeEvent(event);
}

void KShareWindows2022::paintEvent(QPaintEvent *event)
{
    if (!KDrawHelper::hasThemeClass(themeClass))
        return KNuvCloudWidgetBase::paintEvent(event);

    // A trace of colour makes transparent parts take clicks. It is blended, so it never shows.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 1));
    QStyleOption option;
    option.initFrom(this);
    KDrawHelper::drawBackGround(&painter, rect(), themeClass, &option);
}
