/*
 * Multiplies lengths by one factor that is read on first use and then kept until the process ends.
 * The whole-pixel helpers all end in dpiScaledInt(), so sizes, points, margins and rectangles
 * round alike.
 */
#include "lite_style.h"

#include <pelo/profile.h>

#include <QGuiApplication>

namespace {

qreal readScaleFactor()
{
    constexpr qreal largestFactor = 4;
    const auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    const qreal appliedByQt = application ? application->devicePixelRatio() : 1;
    // A scale of 1.5 gives 1.5 where Qt applies 1. Where Qt applies 2, the quotient 0.75 is raised
    // to 1, so lengths are never shrunk.
    return qBound(1.0, pelo::profile::value("scale").toDouble(1) / appliedByQt, largestFactor);
}

} // namespace

qreal KLiteStyle::dpiScaled(qreal length)
{
    // The first call fixes the factor; made before the application object exists, it counts Qt's
    // own ratio as 1.
    static const qreal factor = readScaleFactor();
    return length * factor;
}

QSize KLiteStyle::dpiScaledSize(int width, int height)
{
    return {dpiScaledInt(width), dpiScaledInt(height)};
}

QSize KLiteStyle::dpiScaledSize(const QSize &size)
{
    return dpiScaledSize(size.width(), size.height());
}

QPoint KLiteStyle::dpiScaledPoint(int x, int y)
{
    return {dpiScaledInt(x), dpiScaledInt(y)};
}

QPoint KLiteStyle::dpiScaledPoint(const QPoint &point)
{
    return dpiScaledPoint(point.x(), point.y());
}

QMargins KLiteStyle::dpiScaledMargins(int left, int top, int right, int bottom)
{
    return {dpiScaledInt(left), dpiScaledInt(top), dpiScaledInt(right), dpiScaledInt(bottom)};
}

QMargins KLiteStyle::dpiScaledMargins(const QMargins &margins)
{
    return dpiScaledMargins(margins.left(), margins.top(), margins.right(), margins.bottom());
}

QRect KLiteStyle::dpiScaledRect(int x, int y, int width, int height)
{
    return {dpiScaledPoint(x, y), dpiScaledSize(width, height)};
}
