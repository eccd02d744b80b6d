#pragma once

#include "core/widgets/screen_fit_area.h"

#include <QPointer>

class QStackedLayout;
class QStackedWidget;

// Holds a share window's pages. A page that needs more room than its screen has gets its size all
// the same, and scrolls within what room there is; its title bar, which a page marks with
// `markTitleBar`, stays at the top of the room, its close button in sight, and what lies below
// scrolls under it. A web page scrolls its own content, so it is given no more than the room.
class PageScrollArea : public ScreenFitArea
{
public:
    explicit PageScrollArea(QWidget *parent);

    QStackedLayout *pageLayout() const;
    // Sizes the current page for `wanted` within `room`, and returns the size that the area then
    // takes: the page's size, or the room with a scroll bar beside the page.
    QSize fit(const QSize &wanted, const QSize &room);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void followTitleBar();
    void keepTitleBarInSight();
    // Scrolls the control that has taken the focus out from under the title bar.
    void revealBelowTitleBar(const QWidget *control);

    QStackedWidget *m_pages;
    // The current page's title bar, and the place that the page's layout gives it.
    QPointer<QWidget> m_titleBar;
    QRect m_titlePlace;
    QRect m_pinnedPlace;
    bool m_placingTitle = false;
};
