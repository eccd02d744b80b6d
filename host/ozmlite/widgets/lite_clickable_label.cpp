/*
 * Turns a label into a link that emits labelClicked() on a left click or on a key press while it
 * has the focus.
 */
#include "lite_clickable_label.h"

#include "lite_focus_frame.h"

#include <QKeyEvent>
#include <QMouseEvent>

KLiteClickableLabel::KLiteClickableLabel(QWidget *parent)
    : KLiteClickableLabel(QString(), parent)
{
}

KLiteClickableLabel::KLiteClickableLabel(const QString &text, QWidget *parent)
    : KLiteLabel(text, parent, "KLiteClickableLabel")
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void KLiteClickableLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Holding the key down emits the signal once, not once per repeat.
        if (!event->isAutoRepeat())
            emit labelClicked();
        break;
    default:
        KLiteLabel::keyPressEvent(event);
    }
}

void KLiteClickableLabel::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes Qt send the matching release here; other buttons pass on to the
    // parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void KLiteClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the label cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit labelClicked();
}

void KLiteClickableLabel::focusInEvent(QFocusEvent *event)
{
    // Only now is the label sure to have a parent, which the ring needs.
    if (!m_focusFrame)
        m_focusFrame = new KLiteFocusFrame(this);
    KLiteLabel::focusInEvent(event);
}
