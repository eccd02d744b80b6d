/*
 * Does its own geometry, painting and mouse handling, while QScrollBar keeps the range, the value
 * and the repeat timer. Painting, hit testing, dragging and paging all rest on handleRect(). A
 * press either takes the handle, which sets m_grip until the release, or pages once and may start
 * a repeating action with m_pagedTo as its goal. sliderChange() ends that repeat once the handle
 * has reached the goal.
 */
#include "lite_scroll_bar.h"

#include "draw_helper.h"
#include "lite_style.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int barExtent = 10;
constexpr int shortestHandle = 24;
constexpr int firstRepeatMs = 400;
constexpr int repeatMs = 50;

} // namespace

KLiteScrollBar::KLiteScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
    , KLiteThemeSupports(this, "KLiteScrollBar")
{
    // Only the handle is painted, so Qt has to draw what lies behind the bar first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QSize KLiteScrollBar::sizeHint() const
{
    const int extent = KLiteStyle::dpiScaledInt(barExtent);
    return orientation() == Qt::Vertical ? QSize(extent, 3 * extent) : QSize(3 * extent, extent);
}

QRect KLiteScrollBar::track() const
{
    return rect() - KDrawHelper::getMarginsFromTheme(effectiveThemeClass());
}

int KLiteScrollBar::along(const QPoint &point) const
{
    return orientation() == Qt::Vertical ? point.y() : point.x();
}

int KLiteScrollBar::along(const QRect &rect) const
{
    return along(rect.topLeft());
}

int KLiteScrollBar::length(const QRect &rect) const
{
    return orientation() == Qt::Vertical ? rect.height() : rect.width();
}

QRect KLiteScrollBar::handleRect() const
{
    const QRect area = track();
    // Widened before the subtraction, since the distance from a negative minimum to a large
    // maximum may not fit an int.
    const qint64 range = qint64(maximum()) - minimum();
    if (range <= 0)
        return area;

    const int room = length(area);
    // The handle is to the track as a page is to the whole: a room of 200, a range of 300 and a
    // page of 100 give 200 * 100 / 400 = 50. The shortest length is itself limited to the room,
    // because qBound() needs its bounds in order.
    const int handle = qBound(qMin(KLiteStyle::dpiScaledInt(shortestHandle), room),
                              int(room * qint64(pageStep()) / (range + pageStep())), room);
    // With the same numbers 150 pixels are left to travel, and a position 150 above the minimum
    // gives an offset of 75.
    const int offset = int((room - handle) * (qint64(sliderPosition()) - minimum()) / range);
    return orientation() == Qt::Vertical
        ? QRect(area.left(), area.top() + offset, area.width(), handle)
        : QRect(area.left() + offset, area.top(), handle, area.height());
}

void KLiteScrollBar::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    if (isSliderDown())
        option.state |= QStyle::State_Sunken;

    const QString themeClass = effectiveThemeClass();
    const QRect handle = handleRect();
    // Limited to half the handle's shorter side, so a large radius from the theme gives half-round
    // ends.
    const qreal radius = qMin(KLiteStyle::dpiScaled(KDrawHelper::getHintFromTheme(
                                  themeClass, KDrawHelper::Prop_BorderRadius)),
                              qMin(handle.width(), handle.height()) / 2.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(
        KDrawHelper::getBoundPath(handle, radius),
        KDrawHelper::getStateColorFromTheme(themeClass, "handle", option.state, Qt::gray));
}

void KLiteScrollBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || maximum() <= minimum())
        return event->ignore();
    event->accept();

    const QRect handle = handleRect();
    if (handle.contains(event->pos())) {
        // The distance from the handle's start is kept through the drag, so the handle does not
        // jump to put its edge under the pointer.
        m_grip = along(event->pos()) - along(handle);
        setSliderDown(true);
        return update();
    }
    // Towards the press, page by page, until the handle has reached it or the button is let go.
    const SliderAction action =
        along(event->pos()) < along(handle) ? SliderPageStepSub : SliderPageStepAdd;
    // hasReachedPress() reads this without a check, so it must be set before that is called and
    // before a repeat starts.
    m_pagedTo = along(event->pos());
    triggerAction(action);
    if (!hasReachedPress(action))
        setRepeatAction(action, firstRepeatMs, repeatMs);
}

bool KLiteScrollBar::hasReachedPress(SliderAction action) const
{
    // A handle that is shorter than the distance that it moves may pass over the press.
    const QRect handle = handleRect();
    // Paging forward compares the far edge only: a handle from 100 to 149 has reached a press at
    // 120, and also one at 80 that it has passed over.
    return action == SliderPageStepSub ? along(handle) <= *m_pagedTo
                                       : along(handle) + length(handle) > *m_pagedTo;
}

void KLiteScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_grip)
        return event->ignore();

    const QRect area = track();
    const int travel = length(area) - length(handleRect());
    const qint64 range = qint64(maximum()) - minimum();
    // A handle as long as the track cannot move, and the division below needs a travel above 0.
    if (travel <= 0)
        return;
    const int offset = qBound(0, along(event->pos()) - *m_grip - along(area), travel);
    // Half the travel is added to round to the nearest position: a range of 10, a travel of 4 and
    // an offset of 1 give (10 + 2) / 4 = 3, not 2.
    setSliderPosition(int(minimum() + (range * offset + travel / 2) / travel));
}

void KLiteScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    // The repeat ends before its goal is cleared, since sliderChange() reads the goal while a
    // repeat is active.
    setRepeatAction(SliderNoAction);
    m_pagedTo.reset();
    if (m_grip.has_value()) {
        m_grip.reset();
        setSliderDown(false);
        update();
    }
}

void KLiteScrollBar::sliderChange(SliderChange change)
{
    if (change == SliderValueChange && repeatAction() != SliderNoAction
        && hasReachedPress(repeatAction()))
        setRepeatAction(SliderNoAction);
    QScrollBar::sliderChange(change);
}

// The standard menu places its choices by the style's parts, which this bar does not have.
void KLiteScrollBar::contextMenuEvent(QContextMenuEvent *event)
{
    event->ignore();
}

void KLiteScrollBar::enterEvent(QEvent *event)
{
    // The state that paintEvent() takes from initFrom() includes the mouse being over the bar, and
    // the handle's colour is chosen by that state.
    update();
    QScrollBar::enterEvent(event);
}

void KLiteScrollBar::leaveEvent(QEvent *event)
{
    update();
    QScrollBar::leaveEvent(event);
}
