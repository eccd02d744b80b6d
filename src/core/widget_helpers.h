#pragma once

#include <QPalette>
#include <QString>

class QFontMetrics;
class QScreen;
class QWidget;

// Small operations on widgets. All ignore a null widget.
namespace KCloudModuleUtil {

// Puts a window in front without leaving it top-most.
void raiseWindowToTop(QWidget *widget);
// The same, even while the user is working in another program.
void bringToFront(QWidget *widget);

// The screen that the pointer is on; null when it is on none. With a single screen that is the one,
// and the display is not asked where the pointer is, which costs a round trip.
QScreen *screenUnderPointer();

void setWidgetFont(QWidget *widget, const QFont &font);
void setFontPixelSize(QWidget *widget, int pixelSize);
void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color);

// A name that is too wide first loses its extension, and then its middle: the last
// `keepTailChars` characters stay. Without a tail to keep it is not elided.
QString elideFileName(const QString &text, const QFontMetrics &metrics, int maxWidth,
                      int keepTailChars);

} // namespace KCloudModuleUtil
