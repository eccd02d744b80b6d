#pragma once

#include <QList>
#include <QRect>

// Where a window that is dragged towards `wanted` ends up, given the screens' available areas. It
// moves first sideways and then up or down, so that it slides along an edge that stops it.
QPoint limitDragToScreens(const QRect &window, const QPoint &wanted, const QList<QRect> &areas);
