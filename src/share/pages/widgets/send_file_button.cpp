/*
 * Takes the base class's layout of a button, moves a right-hand arrow to the edge of the contents
 * and lets the text reach up to it.
 */
#include "share/pages/widgets/send_file_button.h"

KNuvShareSendFileButton::KNuvShareSendFileButton(QWidget *parent)
    : KLiteButton(parent, CustomSize)
{
}

KLiteButton::PartRects KNuvShareSendFileButton::getRect(const KStyleOptionLiteButton *option) const
{
    PartRects rects = KLiteButton::getRect(option);
    if (!rects.arrow.isValid() || arrowPosition() != ArrowRight)
        return rects;
    // Moves the arrow without resizing it; the text's edge is measured from this new place, so it
    // comes second.
    rects.arrow.moveRight((option->rect - option->contentsMargins).right());
    if (rects.text.isValid())
        rects.text.setRight(rects.arrow.left() - option->spacing);
    return rects;
}
