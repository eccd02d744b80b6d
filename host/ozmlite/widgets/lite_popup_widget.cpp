/*
 * Positions a popup next to its anchor and draws the arrow between them. Showing it applies the
 * margins and installs event filters on the anchor, the related widget and their windows; a move
 * of one of these places the popup again, and a hide closes it. Placement settles the side and the
 * arrow's centre, which the margins, the mask and the arrow's shape then share, so it updates all
 * of them together.
 */
#include "lite_popup_widget.h"

#include "draw_helper.h"
#include "lite_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

using namespace KDrawHelper;

namespace {

Qt::WindowFlags popupFlags(Qt::WindowFlags flags)
{
    // Qt::Popup contains the Qt::Window bit and stays as it is; empty flags, or hints alone,
    // become a tool tip.
    return flags & Qt::Window ? flags : flags | Qt::ToolTip;
}

QRect screenRect(const QWidget *widget)
{
    return {widget->mapToGlobal(QPoint()), widget->size()};
}

// Where both limits cannot be kept, the lower one is.
int bounded(int low, int value, int high)
{
    // With low 0, value 50 and high -20, as for a frame wider than the screen, the result is 0, so
    // the left edge stays visible.
    return qMax(low, qMin(value, high));
}

} // namespace

KLitePopupWidget::KLitePopupWidget(QWidget *parent, Qt::WindowFlags flags)
    : KLitePopupWidget(parent, flags, "KLitePopupWidget")
{
}

KLitePopupWidget::KLitePopupWidget(QWidget *parent, Qt::WindowFlags flags,
                                   const QString &defaultClass)
    : KLiteWidgetContainerWindow(parent, popupFlags(flags), defaultClass)
    , m_arrowSize(KLiteStyle::dpiScaledSize(12, 6))
{
}

void KLitePopupWidget::setPopupDirection(PopupDirection direction)
{
    m_direction = direction;
    m_side = direction;
}

void KLitePopupWidget::setShowArrow(bool show)
{
    m_showArrow = show;
}

void KLitePopupWidget::setArrowSize(const QSize &size)
{
    m_arrowSize = size;
}

void KLitePopupWidget::setContentsMargins(int left, int top, int right, int bottom)
{
    setContentsMargins({left, top, right, bottom});
}

void KLitePopupWidget::setContentsMargins(const QMargins &margins)
{
    m_padding = margins;
    applyMargins();
}

QMargins KLitePopupWidget::shadowMargins() const
{
    // The arrow's height goes on the side that faces the anchor, so these margins change whenever
    // m_side does.
    const int arrow = m_showArrow ? m_arrowSize.height() : 0;
    return KLiteWidgetContainerWindow::shadowMargins()
        + (m_side == PopupBelow ? QMargins(0, arrow, 0, 0) : QMargins(0, 0, 0, arrow));
}

void KLitePopupWidget::applyMargins()
{
    KLiteWidgetContainerWindow::setContentsMargins(
        shadowMargins() + m_padding.value_or(getMarginsFromTheme(effectiveThemeClass())));
}

void KLitePopupWidget::presetPopupAnchor(QWidget *anchor, AnchorAlignment alignment)
{
    m_anchor = anchor;
    m_alignment = alignment;
}

void KLitePopupWidget::popup(QWidget *anchor)
{
    // Hiding first makes setVisible see a real change, so the signals are emitted and the filters
    // move from the old anchor to the new one.
    hide();
    m_anchor = anchor;
    show();
}

void KLitePopupWidget::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        emit aboutToShow();
        applyMargins();
        watchSurroundings(true);
    } else if (!visible && isVisible()) {
        emit aboutToHide();
        watchSurroundings(false);
    }
    KLiteWidgetContainerWindow::setVisible(visible);
}

void KLitePopupWidget::watchSurroundings(bool watch)
{
    // The pointers turn null when a watched widget is destroyed, hence the check.
    for (QWidget *widget : std::exchange(m_watched, {})) {
        if (widget)
            widget->removeEventFilter(this);
    }
    if (!watch)
        return;
    for (QWidget *widget : {m_anchor.data(), m_related.data()}) {
        if (!widget)
            continue;
        m_watched << widget << widget->window();
        widget->installEventFilter(this);
        widget->window()->installEventFilter(this);
    }
}

void KLitePopupWidget::prepareContentAnchor()
{
    const QWidget *reference = m_anchor ? m_anchor.data() : parentWidget();
    if (!reference)
        return;
    const QRect anchor =
        m_anchor ? screenRect(reference) : QRect(reference->mapToGlobal(QPoint()), QSize(0, 0));
    const QRect available = reference->screen()->availableGeometry();
    const QPoint offset = anchorOffset();
    const QMargins shadow = KLiteWidgetContainerWindow::shadowMargins();
    // The base class's margins leave out the arrow, so this frame is the body plus the arrow, and
    // the offset is measured to the arrow's tip.
    QRect frame = rect() - shadow;

    // Positive means away from the anchor in the chosen direction, so the gap stays the same when
    // the popup changes sides.
    const int distance = m_direction == PopupBelow ? offset.y() : -offset.y();
    // An anchor at top 100 with height 20, a distance of 4 and a frame 50 high give 124 below and
    // 46 above.
    const int belowTop = anchor.top() + anchor.height() + distance;
    const int aboveTop = anchor.top() - distance - frame.height();
    // QRect::bottom() is one less than top plus height, hence the 1.
    const bool fitsBelow = belowTop + frame.height() <= available.bottom() + 1;
    const bool fitsAbove = aboveTop >= available.top();
    m_side = m_direction;
    // The side changes only if exactly one of the two fits; if both or neither do, the requested
    // direction stands.
    if (m_anchor && fitsBelow != fitsAbove)
        m_side = fitsBelow ? PopupBelow : PopupAbove;

    const int centering = m_alignment == AlignCenters ? (anchor.width() - frame.width()) / 2 : 0;
    frame.moveTo(bounded(available.left(), anchor.left() + centering + offset.x(),
                         available.right() + 1 - frame.width()),
                 bounded(available.top(), m_side == PopupBelow ? belowTop : aboveTop,
                         available.bottom() + 1 - frame.height()));
    move((frame + shadow).topLeft());

    // Keeps the arrow off the rounded corners: with a shadow of 8 and an arrow 12 wide, the centre
    // stays within 20 to 180 in a popup 200 wide. x() is already the new position here, after the
    // move.
    const int inset = shadow.left() + m_arrowSize.width();
    m_arrowCenter = bounded(inset, anchor.center().x() - x(), width() - inset);
    // The side may have changed since setVisible applied the margins, which moves the arrow's room
    // to the other edge.
    applyMargins();
    maskWithArrow();
    update();
}

bool KLitePopupWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (m_watched.contains(qobject_cast<QWidget *>(watched))) {
        if (event->type() == QEvent::Hide)
            hide();
        else if (event->type() == QEvent::Move)
            prepareContentAnchor();
    }
    return KLiteWidgetContainerWindow::eventFilter(watched, event);
}

void KLitePopupWidget::mousePressEvent(QMouseEvent *event)
{
    const bool onAnchor = m_anchor && screenRect(m_anchor).contains(event->globalPos());
    // Qt replays the press that closes a popup to what lies beneath unless this attribute is set.
    // It is set anew at each press, so an earlier press on the anchor has no lasting effect.
    setAttribute(Qt::WA_NoMouseReplay, onAnchor && m_anchorClickMode == HideOnly);
    KLiteWidgetContainerWindow::mousePressEvent(event);
}

void KLitePopupWidget::paintEvent(QPaintEvent *event)
{
    KLiteWidgetContainerWindow::paintEvent(event);
    if (m_showArrow) {
        QPainter painter(this);
        drawArrow(&painter);
    }
}

void KLitePopupWidget::resizeEvent(QResizeEvent *event)
{
    KLiteWidgetContainerWindow::resizeEvent(event);
    maskWithArrow();
}

void KLitePopupWidget::maskWithArrow()
{
    // A translucent window needs no mask, since its unpainted pixels are see-through.
    if (!m_showArrow || testAttribute(Qt::WA_TranslucentBackground))
        return;
    const int radius = getHintFromTheme(effectiveThemeClass(), Prop_BorderRadius);
    setMask(getBoundRegion(rect() - shadowMargins(), KLiteStyle::dpiScaled(radius))
            + QRegion(arrowShape().toPolygon()));
}

// Its base lies a pixel inside the body, where it covers the border.
QPolygonF KLitePopupWidget::arrowShape() const
{
    // For a popup below, with the body's top at 14, a 12 by 6 arrow and its centre at 50, the
    // points are (44, 15), (50, 8) and (56, 15).
    const QRectF body = rect() - shadowMargins();
    const qreal outward = m_side == PopupBelow ? -1 : 1;
    const qreal edge = m_side == PopupBelow ? body.top() : body.bottom();
    const qreal base = edge - outward;
    const qreal half = m_arrowSize.width() / 2.0;
    return QVector<QPointF>{{m_arrowCenter - half, base},
                            {qreal(m_arrowCenter), edge + outward * m_arrowSize.height()},
                            {m_arrowCenter + half, base}};
}

void KLitePopupWidget::drawArrow(QPainter *painter) const
{
    const QPolygonF shape = arrowShape();
    if (!m_arrowIcon.isNull()) {
        const QRect bounds = shape.boundingRect().toRect();
        const QImage image = m_arrowIcon.pixmap(m_arrowSize).toImage();
        // The icon points up, so it is flipped vertically when the popup is above its anchor.
        painter->drawImage(bounds, image.mirrored(false, m_side == PopupAbove));
        return;
    }

    const QString themeClass = effectiveThemeClass();
    const QColor background = getColorFromTheme(themeClass, Prop_Background);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(background);
    painter->drawPolygon(shape);
    painter->setPen(getColorFromTheme(themeClass, Prop_Border, background));
    // An open line, so that no border is drawn between the arrow and the body.
    painter->drawPolyline(shape);
}
