/*
 * Paints the track as a pill over the whole widget, then a second pill over its left part in
 * proportion to the inherited fraction.
 */
#include "lite_progress_bar.h"

#include "draw_helper.h"
#include "lite_style.h"

#include <QPainter>

KLiteProgressBar::KLiteProgressBar(QWidget *parent)
    : KLiteProgressWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize KLiteProgressBar::sizeHint() const
{
    return KLiteStyle::dpiScaledSize(160, 6);
}

void KLiteProgressBar::paintEvent(QPaintEvent *)
{
    const qreal radius = height() / 2.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(KDrawHelper::getBoundPath(rect(), radius), trackColor());
    // With a width of 200 and a fraction of 0.25, this is 50 wide.
    const QRectF done(0, 0, width() * fraction(), height());
    painter.fillPath(KDrawHelper::getBoundPath(done, radius), progressColor());
}
