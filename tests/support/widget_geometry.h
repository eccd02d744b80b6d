#pragma once

#include <QRect>

class QWidget;

// Where a widget lies on the screen, in global coordinates: all of it, and what its ancestors leave
// of it in sight.
QRect wholeRect(const QWidget *widget);
QRect shownPart(const QWidget *widget);
