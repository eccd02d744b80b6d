/*
 * Draws plain text on one line, cut with an ellipsis at its right end, and cuts it again only when
 * the text, font or width has changed.
 */
#include "share/pages/widgets/eliding_label.h"

#include <QPainter>

ElidingLabel::ElidingLabel(QWidget *parent)
    : KLiteLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidingLabel::paintEvent(QPaintEvent *event)
{
    // Qt::AutoText goes to the base class as well, so eliding needs the format to be set to
    // PlainText.
    if (textFormat() != Qt::PlainText)
        return KLiteLabel::paintEvent(event);
    const QRect area = contentsRect();
    // Texts that share their data compare at no cost.
    if (m_elided.width != area.width() || m_elided.text != text() || m_elided.font != font()) {
        m_elided = {text(), font(), area.width(),
                    fontMetrics().elidedText(text(), Qt::ElideRight, area.width())};
    }
    QPainter painter(this);
    painter.drawText(area, int(alignment()) | Qt::TextSingleLine, m_elided.shown);
}
