/*
 * Computes centred rectangles and cuts pieces off a rectangle's edges. The cutting functions
 * change the rectangle they are given, so successive calls lay out parts from the outside inwards.
 */
#include "kuiopt.h"

namespace kuiopt {

QRect calcCenterRect(const QRect &outer, const QSize &size)
{
    // A 60 by 20 size in 100 by 40 is offset by 20 and 10. A size larger than the outer rectangle
    // sticks out on both sides.
    const QSize room = outer.size() - size;
    return {outer.topLeft() + QPoint(room.width() / 2, room.height() / 2), size};
}

QRect cutRectLeft(QRect &rect, int width)
{
    const QRect piece(rect.left(), rect.top(), width, rect.height());
    rect.adjust(width, 0, 0, 0);
    return piece;
}

QRect cutRectLeft(QRect &rect, const QSize &size)
{
    return calcCenterRect(cutRectLeft(rect, size.width()), size);
}

QRect cutRectRight(QRect &rect, int width)
{
    rect.adjust(0, 0, -width, 0);
    // QRect::right() is the last column inside, hence the 1: cutting 30 from columns 0 to 99
    // leaves 0 to 69, and the piece starts at 70.
    return {rect.right() + 1, rect.top(), width, rect.height()};
}

QRect cutRectRight(QRect &rect, const QSize &size)
{
    return calcCenterRect(cutRectRight(rect, size.width()), size);
}

QRect cutRectTop(QRect &rect, int height)
{
    const QRect piece(rect.left(), rect.top(), rect.width(), height);
    rect.adjust(0, height, 0, 0);
    return piece;
}

QRect cutRectBottom(QRect &rect, int height)
{
    rect.adjust(0, 0, 0, -height);
    return {rect.left(), rect.bottom() + 1, rect.width(), height};
}

QSize operator+(const QSize &size, const QMargins &margins)
{
    return size.grownBy(margins);
}

} // namespace kuiopt
