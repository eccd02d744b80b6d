#include "share/pages/widgets/eliding_label.h"

#include <QPainter>

ElidingLabel::ElidingLabel(QWidget *parent)
    : KLiteLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidingLabel::paintEvent(QPaintEvent *event)
{
    if (textFormat() != Qt::PlainText)
        return KLiteLabel::paintEvent(event);
    QPainter painter(this);
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()));
}
