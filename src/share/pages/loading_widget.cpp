/*
 * Shows a waiting animation once the page has been up for a set time. Showing the page starts
 * m_delay, its timeout reveals the content, and hiding the page first stops the timer. The text
 * and, in sync-assist mode, the size come from the page data.
 */
#include "share/pages/loading_widget.h"

#include "core/switches.h"
#include "share/pages/notice_page_size.h"
#include "share/pages/widgets/loading_content_widget.h"
#include "share/pages/widgets/page_controls.h"

#include <pelo/settings.h>

using namespace PageControls;

KNuvShareLoadingWidget::KNuvShareLoadingWidget(const QString &pageName, QWidget *parent)
    : KNuvSharePageBase(pageName, parent)
    , m_content(new KNuvShareLoadingContentWidget(this))
{
    constexpr int defaultDelay = 300;
    const QVariant delay =
        pelo::KNUVCloudSettings().value("share/loadingStartInterval", defaultDelay);
    m_delay.setSingleShot(true);
    // In milliseconds. A negative setting becomes 0, and so does a text that is not a number,
    // which brings up the animation at once.
    m_delay.setInterval(qMax(0, delay.toInt()));
    connect(&m_delay, &QTimer::timeout, this, &KNuvShareLoadingWidget::slot_startMovie);

    m_content->hide();
    connect(m_content, &KNuvShareLoadingContentWidget::sig_close, this,
            &KNuvShareLoadingWidget::slot_close);
    makeColumn(this, {24, 18, 24, 18})->addWidget(m_content);
}

QSize KNuvShareLoadingWidget::pageSize() const
{
    const QJsonObject size = m_pageData["pageSize"].toObject();
    // The size from the data counts only in sync-assist mode and when it is there. Otherwise the
    // page is as large as the error page.
    if (size.isEmpty() || !KCloudModuleUtil::isSyncAssistMode())
        return noticePageSize();
    return px(size["width"].toInt(), size["height"].toInt());
}

void KNuvShareLoadingWidget::textChanged(const QJsonObject &text)
{
    if (const QString context = text["context"].toString(); !context.isEmpty())
        m_content->setText(context);
}

void KNuvShareLoadingWidget::showEvent(QShowEvent *event)
{
    if (!m_delay.isActive())
        m_delay.start();
    KNuvSharePageBase::showEvent(event);
}

void KNuvShareLoadingWidget::hideEvent(QHideEvent *event)
{
    // Without this a short wait would still reveal the content after the page is gone.
    m_delay.stop();
    KNuvSharePageBase::hideEvent(event);
}

void KNuvShareLoadingWidget::slot_startMovie()
{
    m_content->show();
}
