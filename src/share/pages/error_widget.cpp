/*
 * Wraps the shared error content in a page and turns its two signals into page actions: close goes
 * to the base class, and retry is passed on as an action. The message comes from the page's toast
 * data. Creating the page also starts the sync service if its process is not running.
 */
#include "share/pages/error_widget.h"

#include "share/pages/notice_page_size.h"
#include "share/pages/widgets/error_content_widget.h"
#include "share/pages/widgets/page_controls.h"
#include "zephclient/zeph_util.h"

namespace {

constexpr char reportType[] = "exception";

} // namespace

KNuvShareErrorWidget::KNuvShareErrorWidget(const QString &pageName, QWidget *parent)
    : KNuvSharePageBase(pageName, parent)
    , m_content(new KNuvShareErrorContentWidget(this))
{
    connect(m_content, &KNuvShareErrorContentWidget::sig_close, this,
            &KNuvShareErrorWidget::slot_close);
    connect(m_content, &KNuvShareErrorContentWidget::sig_retry, this,
            &KNuvShareErrorWidget::slot_retry);
    PageControls::makeColumn(this, {24, 18, 24, 18})->addWidget(m_content);

    // Checked once, when the page is made; pressing retry does not repeat the check here.
    if (!KZephUtil::instance()->isZephProcessRunning())
        KZephUtil::instance()->startZephdeskService();
}

QSize KNuvShareErrorWidget::pageSize() const
{
    return noticePageSize();
}

void KNuvShareErrorWidget::onPageShow()
{
    reportShowOnce(reportType, {{"exceptionError", "interface"}});
}

void KNuvShareErrorWidget::toastChanged(const QJsonObject &toast)
{
    // A toast without a text keeps the message already shown instead of blanking it.
    if (const QString text = toast["text"].toString(); !text.isEmpty())
        m_content->setMessage(text);
}

void KNuvShareErrorWidget::slot_close()
{
    // Reported before the base class handles the closing.
    emit sig_dcInfoReport(reportType, "click", "close");
    KNuvSharePageBase::slot_close();
}

void KNuvShareErrorWidget::slot_retry()
{
    // The page does not repeat anything itself; it only asks for the retry and then reports the
    // click.
    pageActionTriggered(ShareEnum::Action_Retry);
    emit sig_dcInfoReport(reportType, "click", "retry");
}
