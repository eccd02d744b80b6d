/*
 * Fills the subclass's path with a base colour, if there is one, and then with a gradient that a
 * looping animation moves from left to right. The first show runs init(). The animation runs only
 * when it has been started and the widget is shown.
 */
#include "lite_skeleton_load_widget.h"

#include <QPainter>

#include <utility>

namespace {

constexpr int sweepDuration = 1200;

} // namespace

KLiteSkeletonLoadWidget::KLiteSkeletonLoadWidget(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A gradient carries its end colours on past its ends, so these keep the rest of the shape
    // clear.
    m_highlight.setStops({{0, Qt::transparent}, {1, Qt::transparent}});
    m_sweep.setLoopCount(-1);
    setRoundInterval(0);
    connect(&m_sweep, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &position) { moveHighlight(position.toReal()); });
}

void KLiteSkeletonLoadWidget::setRoundInterval(int milliseconds)
{
    const int round = sweepDuration + qMax(0, milliseconds);
    m_sweep.setDuration(round);
    // Sweep and pause are one loop: a pause of 600 makes a round of 1800 that ends at 1.5, so the
    // position passes 1 after 1200.
    m_sweep.setKeyValues({{0, 0.0}, {1, qreal(round) / sweepDuration}});
}

void KLiteSkeletonLoadWidget::startAnimation()
{
    m_animated = true;
    if (isVisible())
        m_sweep.start();
}

void KLiteSkeletonLoadWidget::stopAnimation()
{
    m_animated = false;
    m_sweep.stop();
}

void KLiteSkeletonLoadWidget::init()
{
    moveHighlight(0);
    buildShape();
}

// At 0 the highlight lies just left of the widget, and from 1 on right of it.
void KLiteSkeletonLoadWidget::moveHighlight(qreal position)
{
    const qreal length = width() / 2.0;
    // With a width of 200 the highlight is 100 long and starts at -100, 50 and 200 for positions
    // 0, 0.5 and 1.
    const QPointF start(qMin(position, 1.0) * (width() + length) - length, 0);
    // During the pause the start stays the same, which saves the repaints.
    if (start == m_highlight.start())
        return;
    m_highlight.setStart(start);
    m_highlight.setFinalStop(start.x() + length, 0);
    update();
}

void KLiteSkeletonLoadWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_baseColor.isValid())
        painter.fillPath(m_path, m_baseColor);
    painter.fillPath(m_path, m_highlight);
}

void KLiteSkeletonLoadWidget::showEvent(QShowEvent *)
{
    // Left until now because a virtual call in the constructor would not reach the subclass's
    // buildShape().
    if (!std::exchange(m_initialized, true))
        init();
    if (m_animated)
        m_sweep.start();
}

void KLiteSkeletonLoadWidget::hideEvent(QHideEvent *)
{
    m_sweep.stop();
}
