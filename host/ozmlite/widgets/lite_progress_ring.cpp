/*
 * Draws a full circle as the track and on it either an arc for the value or, in the Rotating mode,
 * a 270 degree arc whose angle comes from an endlessly looping animation. Each step of the
 * animation only asks for a repaint, and painting reads the current angle. Showing, hiding and a
 * change of mode start or stop the animation, so that it does not run for a hidden ring.
 */
#include "lite_progress_ring.h"

#include "draw_helper.h"
#include "lite_style.h"

#include <QPainter>

namespace {

constexpr int fullTurn = 360;
// QPainter::drawArc() takes its angles in sixteenths of a degree, counterclockwise from three
// o'clock.
constexpr int sixteenthsPerDegree = 16;

} // namespace

KLiteProgressRing::KLiteProgressRing(QWidget *parent, WaitingAnimation animation)
    : KLiteProgressWidget(parent)
    , m_animation(animation)
    , m_radius(KLiteStyle::dpiScaledInt(16))
    , m_borderWidth(KLiteStyle::dpiScaledInt(3))
{
    constexpr int turnDuration = 1000;
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_rotation.setStartValue(0);
    m_rotation.setEndValue(fullTurn);
    m_rotation.setDuration(turnDuration);
    m_rotation.setLoopCount(-1);
    connect(&m_rotation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void KLiteProgressRing::setRadius(int radius)
{
    m_radius = radius;
    updateGeometry();
    update();
}

void KLiteProgressRing::setBorderWidth(int width)
{
    // The size hint depends on the radius alone, so the layout need not be told.
    m_borderWidth = width;
    update();
}

void KLiteProgressRing::setTextVisible(bool visible)
{
    m_textVisible = visible;
    update();
}

void KLiteProgressRing::setWaitingAnimation(WaitingAnimation animation)
{
    m_animation = animation;
    updateRotation();
    update();
}

void KLiteProgressRing::setWaitingTailStyle(bool tail)
{
    m_tail = tail;
    update();
}

void KLiteProgressRing::paintEvent(QPaintEvent *)
{
    constexpr int twelveOClock = 90;
    // The pen is centred on the line, so half of it lies outside: a radius of 16 and a border of 3
    // give 29 here and an outer edge 32 across.
    const qreal diameter = 2 * m_radius - m_borderWidth;
    QRectF circle(0, 0, diameter, diameter);
    circle.moveCenter(QRectF(rect()).center());

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(trackColor(), m_borderWidth));
    painter.drawEllipse(circle);
    if (m_animation == Rotating)
        return drawWaitingArc(&painter, circle);

    painter.setPen(QPen(progressColor(), m_borderWidth, Qt::SolidLine, Qt::RoundCap));
    if (fraction() > 0) {
        // A negative span runs clockwise: a fraction of 0.25 gives -1440, a quarter turn from the
        // top.
        painter.drawArc(circle, twelveOClock * sixteenthsPerDegree,
                        -qRound(fraction() * fullTurn * sixteenthsPerDegree));
    }
    if (m_textVisible) {
        KDrawHelper::drawText(&painter, rect(), QString::number(qRound(fraction() * 100)) + '%',
                              Qt::AlignCenter, textFont(), effectiveThemeClass());
    }
}

void KLiteProgressRing::drawWaitingArc(QPainter *painter, const QRectF &circle) const
{
    constexpr int arcDegrees = 270;
    // The round cap reaches beyond the arc's head, where the gradient must not have wrapped yet.
    constexpr int capDegrees = 15;
    // Negated so that the arc turns clockwise while the animation counts up.
    const int head = -m_rotation.currentValue().toInt();

    QColor faded = progressColor();
    if (m_tail)
        faded.setAlpha(0);
    QConicalGradient gradient(circle.center(), head - capDegrees);
    gradient.setColorAt(0, progressColor());
    // The arc ends 285 degrees after the gradient's start, at about 0.79 of the turn. Without a
    // tail both stops have the same colour.
    gradient.setColorAt(qreal(arcDegrees + capDegrees) / fullTurn, faded);
    painter->setPen(QPen(gradient, m_borderWidth, Qt::SolidLine, Qt::RoundCap));
    painter->drawArc(circle, head * sixteenthsPerDegree, arcDegrees * sixteenthsPerDegree);
}

void KLiteProgressRing::showEvent(QShowEvent *)
{
    updateRotation();
}

void KLiteProgressRing::hideEvent(QHideEvent *)
{
    // Stopped directly, since a minimised window still counts as visible and updateRotation()
    // would start it again.
    m_rotation.stop();
}

void KLiteProgressRing::updateRotation()
{
    if (m_animation == Rotating && isVisible())
        m_rotation.start();
    else
        m_rotation.stop();
}
