#include "share/windows/page_scroll_area.h"

#include "share/webpages/web_page_base.h"

#include <QScrollBar>
#include <QStackedLayout>
#include <QStackedWidget>

PageScrollArea::PageScrollArea(QWidget *parent)
    : ScreenFitArea(parent)
    , m_pages(new QStackedWidget)
{
    m_pages->setMinimumSize(1, 1);
    m_pages->setAutoFillBackground(false);
    setWidget(m_pages);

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
    return ScreenFitArea::fit(scrollsItself ? wanted.boundedTo(room) : wanted, room);
}
