#include "share/windows/page_scroll_area.h"

#include "share/webpages/web_page_base.h"

#include <ozmlite/widgets/lite_scroll_bar.h>

#include <QStackedLayout>
#include <QStackedWidget>

PageScrollArea::PageScrollArea(QWidget *parent)
    : QScrollArea(parent)
    , m_pages(new QStackedWidget)
{
    setFrameShape(QFrame::NoFrame);
    // The page, not the area, takes the focus, and a Tab to a control out of sight scrolls to it.
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBar(new KLiteScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new KLiteScrollBar(Qt::Horizontal, this));
    // Bare, where the two bars meet, in place of the style's square.
    setCornerWidget(new QWidget(this));

    m_pages->setMinimumSize(1, 1);
    setWidget(m_pages);
    // The window draws the background of its skin behind the pages.
    viewport()->setAutoFillBackground(false);
    m_pages->setAutoFillBackground(false);

    // Each page is shown from its top.
    connect(m_pages, &QStackedWidget::currentChanged, this, [this] {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    });
}

QStackedLayout *PageScrollArea::pageLayout() const
{
    return static_cast<QStackedLayout *>(m_pages->layout());
}

QSize PageScrollArea::fit(const QSize &wanted, const QSize &room)
{
    const bool scrollsItself = qobject_cast<KNuvShareWebPageBase *>(m_pages->currentWidget());
    const QSize page = scrollsItself ? wanted.boundedTo(room) : wanted;

    // A bar for one direction may leave too little room in the other.
    const QSize bars(verticalScrollBar()->sizeHint().width(),
                     horizontalScrollBar()->sizeHint().height());
    bool vertical = page.height() > room.height();
    const bool horizontal = page.width() + (vertical ? bars.width() : 0) > room.width();
    vertical = vertical || (horizontal && page.height() + bars.height() > room.height());
    const QSize area =
        page.grownBy({0, 0, vertical ? bars.width() : 0, horizontal ? bars.height() : 0})
            .boundedTo(room);

    // Qt would judge by the sizes before, and may keep a bar that the new ones no longer need.
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_pages->setFixedSize(page);
    setFixedSize(area);
    return area;
}
