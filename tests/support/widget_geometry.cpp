/*
 * Maps widgets to global rectangles and clips them by their ancestors.
 */
#include "support/widget_geometry.h"

#include <QWidget>

QRect wholeRect(const QWidget *widget)
{
    return {widget->mapToGlobal(QPoint()), widget->size()};
}

QRect shownPart(const QWidget *widget)
{
    QRect part = wholeRect(widget);
    // Stops at a window, since the parent of a dialog does not clip it.
    for (; !widget->isWindow() && widget->parentWidget(); widget = widget->parentWidget())
        part &= wholeRect(widget->parentWidget());
    return part;
}
