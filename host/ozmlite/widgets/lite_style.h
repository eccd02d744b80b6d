#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Turns device-independent lengths into pixels. The factor is the profile's "scale", less whatever
// Qt already applies. Sizes, points, margins and rectangles are truncated to whole pixels.
class KLiteStyle
{
public:
    static qreal dpiScaled(qreal length);
    static int dpiScaledInt(qreal length) { return static_cast<int>(dpiScaled(length)); }
    static QSize dpiScaledSize(int width, int height);
    static QSize dpiScaledSize(const QSize &size);
    static QPoint dpiScaledPoint(int x, int y);
    static QPoint dpiScaledPoint(const QPoint &point);
    static QMargins dpiScaledMargins(int left, int top, int right, int bottom);
    static QMargins dpiScaledMargins(const QMargins &margins);
    static QRect dpiScaledRect(int x, int y, int width, int height);
};

namespace KLiteUi {

// The dynamic property by which automation tools know a widget.
inline constexpr char Prop_QtSpyName[] = "qtspyName";
// Set to true on a dialog that an event filter drags, so that it does not also drag itself.
inline constexpr char Prop_MovedByFilter[] = "movedByFilter";

} // namespace KLiteUi
