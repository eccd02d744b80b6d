#include "core/widgets/screen_fit_area.h"

#include "core/web_js_api.h"

#include <ozmlite/widgets/lite_scroll_bar.h>

ScreenFitArea::ScreenFitArea(QWidget *parent, QWidget *content)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The content, not the area, takes the focus, and a Tab to a control out of sight scrolls to
    // it.
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBar(new KLiteScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new KLiteScrollBar(Qt::Horizontal, this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Bare, where the two bars meet, in place of the style's square.
    setCornerWidget(new QWidget(this));
    // The window draws the background of its skin behind the content.
    viewport()->setAutoFillBackground(false);
    if (content) {
        content->setAutoFillBackground(false);
        setWidget(content);
    }
}

QSize ScreenFitArea::fit(const QSize &wanted, const QSize &room)
{
    // A bar for one direction may leave too little room in the other.
    const QSize bars(verticalScrollBar()->sizeHint().width(),
                     horizontalScrollBar()->sizeHint().height());
    bool vertical = wanted.height() > room.height();
    const bool horizontal = wanted.width() + (vertical ? bars.width() : 0) > room.width();
    vertical = vertical || (horizontal && wanted.height() + bars.height() > room.height());
    const QSize area =
        wanted.grownBy({0, 0, vertical ? bars.width() : 0, horizontal ? bars.height() : 0})
            .boundedTo(room);

    // Qt would judge by the sizes before, and may keep a bar that the new ones no longer need.
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (QWidget *content = widget())
        content->setFixedSize(wanted);
    setFixedSize(area);
    return area;
}

QSize ScreenFitArea::roomFor(const QWidget *window, const QMargins &frame)
{
    return KCloudModuleUtil::availableScreenSize(window).shrunkBy(frame).expandedTo({1, 1});
}
