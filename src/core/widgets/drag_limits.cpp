#include "core/widgets/drag_limits.h"

#include <algorithm>
#include <array>

namespace {

// A rectangle's first and last pixel along one axis.
struct Span
{
    int first;
    int last;
};

std::array<QPoint, 4> corners(const QRect &rect)
{
    return {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()};
}

int distance(const QRect &area, const QPoint &point)
{
    const QPoint nearest(qBound(area.left(), point.x(), area.right()),
                         qBound(area.top(), point.y(), area.bottom()));
    return (nearest - point).manhattanLength();
}

QRect nearestArea(const QList<QRect> &areas, const QPoint &point)
{
    return *std::min_element(areas.begin(), areas.end(), [&point](const QRect &a, const QRect &b) {
        return distance(a, point) < distance(b, point);
    });
}

bool fits(const QRect &window, const QList<QRect> &areas)
{
    const auto points = corners(window);
    return std::all_of(points.begin(), points.end(), [&areas](const QPoint &corner) {
        return nearestArea(areas, corner).contains(corner);
    });
}

// The first pixel of a window that does not fit at `wanted`.
int stoppedAt(Span old, int wanted, Span allowed)
{
    const int length = old.last - old.first;
    const int wantedLast = wanted + length;
    const bool crossesLastEdge = old.last < allowed.last && allowed.last < wantedLast;
    if (crossesLastEdge)
        return allowed.last - length;
    if (wanted < allowed.first)
        return allowed.first;
    return wantedLast <= allowed.last ? old.first : allowed.last - length;
}

} // namespace

QPoint limitDragToScreens(const QRect &window, const QPoint &wanted, const QList<QRect> &areas)
{
    if (areas.isEmpty())
        return wanted;

    Span horizontal{INT_MIN, INT_MAX};
    Span vertical{INT_MIN, INT_MAX};
    for (const QPoint &corner : corners(window)) {
        const QRect area = nearestArea(areas, corner);
        horizontal = {qMax(horizontal.first, area.left()), qMin(horizontal.last, area.right())};
        vertical = {qMax(vertical.first, area.top()), qMin(vertical.last, area.bottom())};
    }

    QRect moved = window;
    moved.moveLeft(wanted.x());
    if (!fits(moved, areas))
        moved.moveLeft(stoppedAt({window.left(), window.right()}, wanted.x(), horizontal));
    moved.moveTop(wanted.y());
    if (!fits(moved, areas))
        moved.moveTop(stoppedAt({window.top(), window.bottom()}, wanted.y(), vertical));
    return moved.topLeft();
}
