#pragma once

#include <QMargins>
#include <QRect>

// Rectangle arithmetic for widgets that lay out their own parts.
namespace kuiopt {

QRect calcCenterRect(const QRect &outer, const QSize &size);

// These shrink `rect` and return the piece cut off. A piece given by size is centred vertically.
QRect cutRectLeft(QRect &rect, int width);
QRect cutRectLeft(QRect &rect, const QSize &size);
QRect cutRectRight(QRect &rect, int width);
QRect cutRectRight(QRect &rect, const QSize &size);
QRect cutRectTop(QRect &rect, int height);
QRect cutRectBottom(QRect &rect, int height);

QSize operator+(const QSize &size, const QMargins &margins);

} // namespace kuiopt
