#pragma once

#include <QScrollArea>

// Holds a window's content at the size that the content wants, and scrolls it, with the skin's
// bars, where the window's screen has less room. On a screen with room it is the content alone.
class ScreenFitArea : public QScrollArea
{
public:
    explicit ScreenFitArea(QWidget *parent, QWidget *content = nullptr);

    // Gives the content `wanted` and returns the size that the area then takes within `room`:
    // the content's size, or the room with a bar beside the content in each direction that is
    // short.
    QSize fit(const QSize &wanted, const QSize &room);
    // The room that the window's screen leaves for the area, after `frame` around it.
    static QSize roomFor(const QWidget *window, const QMargins &frame = {});
};
