#pragma once

#include "core/widgets/screen_fit_area.h"

class QStackedLayout;
class QStackedWidget;

// Holds a share window's pages. A page that needs more room than its screen has gets its size all
// the same, and scrolls within what room there is. A web page scrolls its own content, so it is
// given no more than the room.
class PageScrollArea : public ScreenFitArea
{
public:
    explicit PageScrollArea(QWidget *parent);

    QStackedLayout *pageLayout() const;
    // Sizes the current page for `wanted` within `room`, and returns the size that the area then
    // takes: the page's size, or the room with a scroll bar beside the page.
    QSize fit(const QSize &wanted, const QSize &room);

private:
    QStackedWidget *m_pages;
};
