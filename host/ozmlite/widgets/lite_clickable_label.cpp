#include "lite_clickable_label.h"

#include <QMouseEvent>

KLiteClickableLabel::KLiteClickableLabel(QWidget *parent)
    : KLiteClickableLabel(QString(), parent)
{
}

KLiteClickableLabel::KLiteClickableLabel(const QString &text, QWidget *parent)
    : KLiteLabel(text, parent, "KLiteClickableLabel")
{
    setCursor(Qt::PointingHandCursor);
}

void KLiteClickableLabel::mousePressEvent(QMouseEvent *event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
}

void KLiteClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit labelClicked();
}
