#include "core/widgets/loading_rotate_widget.h"

#include <QPainter>

namespace {

constexpr int tickInterval = 20;
constexpr int degreesPerTick = 5;

} // namespace

KLoadingRotateWidget::KLoadingRotateWidget(QWidget *parent)
    : QWidget(parent)
{
    m_timer.setInterval(tickInterval);
    connect(&m_timer, &QTimer::timeout, this, &KLoadingRotateWidget::slot_onRotateTimeout);
}

void KLoadingRotateWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer.start();
}

void KLoadingRotateWidget::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void KLoadingRotateWidget::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull())
        return;

    const QPointF center = QRectF(rect()).center();
    QPainter painter(this);
    painter.translate(center);
    painter.rotate(m_angle);
    painter.translate(-center);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_pixmap);
}

void KLoadingRotateWidget::slot_onRotateTimeout()
{
    m_angle = (m_angle + degreesPerTick) % 360;
    update();
}
