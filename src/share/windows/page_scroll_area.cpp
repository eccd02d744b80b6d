/*
 * Keeps the current page's title bar at the top of the visible room while the rest scrolls under
 * it. The page's layout decides the bar's base place, kept in `m_titlePlace`; the area adds the
 * scroll values to it and remembers the outcome as `m_pinnedPlace`. An event filter on the bar
 * tells the layout's moves from the area's own, and only the former set a new base. Changing the
 * page, scrolling, resizing and showing lead back to `keepTitleBarInSight`.
 */
#include "share/windows/page_scroll_area.h"

#include "share/pages/widgets/page_controls.h"
#include "share/webpages/web_page_base.h"

#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_theme_supports.h>

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>

PageScrollArea::PageScrollArea(QWidget *parent)
    : ScreenFitArea(parent)
    , m_pages(new QStackedWidget)
{
    // An explicit minimum keeps the stack's layout from imposing the pages' own minimum size on
    // it.
    m_pages->setMinimumSize(1, 1);
    m_pages->setAutoFillBackground(false);
    setWidget(m_pages);

    // Each page is shown from its top.
    connect(m_pages, &QStackedWidget::currentChanged, this, [this] {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        followTitleBar();
    });
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &PageScrollArea::keepTitleBarInSight);
    // After the area's own scrolling to the control, which knows nothing of the title bar.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The control may be gone when the timer fires, hence the guarded pointer.
        QTimer::singleShot(
            0, this, [this, control = QPointer<QWidget>(now)] { revealBelowTitleBar(control); });
    });
}

// A bar still at its layout place covers nothing, so there is nothing to reveal.
void PageScrollArea::revealBelowTitleBar(const QWidget *control)
{
    if (!control || !m_titleBar || !m_pages->isAncestorOf(control)
        || m_titleBar->isAncestorOf(control) || m_titleBar->geometry() == m_titlePlace)
        return;
    const int top = control->mapTo(m_pages, QPoint()).y();
    const QWidget *page = m_titleBar->parentWidget();
    // `bottomLeft` is the last row inside the bar, hence the 1. A bar 40 high pinned at 300 ends
    // at 339, so `below` is 340; a control at 325 moves the scroll value back by 15 to 285, and
    // the bar then ends right above it.
    const int below = page->mapTo(m_pages, m_titleBar->geometry().bottomLeft()).y() + 1;
    if (top < below)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (below - top));
}

void PageScrollArea::resizeEvent(QResizeEvent *event)
{
    ScreenFitArea::resizeEvent(event);
    keepTitleBarInSight();
}

void PageScrollArea::showEvent(QShowEvent *event)
{
    ScreenFitArea::showEvent(event);
    keepTitleBarInSight();
}

void PageScrollArea::followTitleBar()
{
    if (m_titleBar)
        m_titleBar->removeEventFilter(this);
    m_titleBar = nullptr;
    QWidget *page = m_pages->currentWidget();
    for (QWidget *bar : page ? page->findChildren<QWidget *>() : QList<QWidget *>()) {
        // Only a direct child counts, because its geometry is taken in the page's coordinates.
        if (PageControls::isTitleBar(bar) && bar->parentWidget() == page) {
            m_titleBar = bar;
            break;
        }
    }
    if (!m_titleBar)
        return;
    m_titlePlace = m_titleBar->geometry();
    m_pinnedPlace = {};
    m_titleBar->installEventFilter(this);
    keepTitleBarInSight();
}

bool PageScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_titleBar)
        return ScreenFitArea::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // Events of a hidden bar come late, and may tell of a place that this area gave it.
    if ((type == QEvent::Move || type == QEvent::Resize) && !m_placingTitle
        && m_titleBar->geometry() != m_pinnedPlace) {
        // The page's layout has placed it again.
        m_titlePlace = m_titleBar->geometry();
        keepTitleBarInSight();
    } else if (type == QEvent::Paint && m_titleBar->pos() != m_titlePlace.topLeft()) {
        // Away from its place, the bar hides what scrolls under it with the window's background.
        const auto *frame = dynamic_cast<const KLiteThemeSupports *>(window());
        const QColor background = KDrawHelper::getColorFromTheme(
            frame ? frame->themeClassName() : QString(), KDrawHelper::Prop_Background,
            palette().window().color());
        // The filter runs before the bar's own painting, so this fill lies beneath what the bar
        // draws.
        QPainter(m_titleBar).fillRect(m_titleBar->rect(), background);
    }
    return false;
}

void PageScrollArea::keepTitleBarInSight()
{
    QWidget *page = m_titleBar ? m_titleBar->parentWidget() : nullptr;
    if (!page)
        return;
    // In the page, which the area scrolls: the room begins where it has been scrolled to.
    QRect place = m_titlePlace;
    const int roomWidth = viewport()->width();
    if (!isVisible() || roomWidth <= 1)
        return;
    const int left = page->mapTo(m_pages, place.topLeft()).x();
    // Both margins are kept when the page is wider than the room: a bar of 780 at 10 in a page of
    // 800 becomes 480 wide in a room of 500.
    const int rightMargin = m_pages->width() - left - place.width();
    if (m_pages->width() > roomWidth)
        place.setWidth(qMax(1, roomWidth - left - rightMargin));
    place.translate(horizontalScrollBar()->value(), verticalScrollBar()->value());
    if (place == m_titleBar->geometry())
        return;
    // A visible bar gets its move and resize events during `setGeometry`. The flag stops
    // `eventFilter` from taking this place for the layout's and calling back in here.
    m_placingTitle = true;
    m_pinnedPlace = place;
    m_titleBar->setGeometry(place);
    m_titleBar->raise();
    m_placingTitle = false;
}

// `QStackedWidget` arranges its pages with a `QStackedLayout`, so the cast holds.
QStackedLayout *PageScrollArea::pageLayout() const
{
    return static_cast<QStackedLayout *>(m_pages->layout());
}

QSize PageScrollArea::fit(const QSize &wanted, const QSize &room)
{
    // With a room 700 high, a web page that wants 1200 gets 700, while another page keeps its 1200
    // and is scrolled.
    const bool scrollsItself = qobject_cast<KNuvShareWebPageBase *>(m_pages->currentWidget());
    return ScreenFitArea::fit(scrollsItself ? wanted.boundedTo(room) : wanted, room);
}
