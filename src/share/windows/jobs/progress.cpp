/*
 * Shows the progress of a transfer on a page that is created on first use and wired according to
 * the window's generation. Showing may be delayed by a timer, and during a download a service
 * watch runs that ends the display when the service disappears. Closing the page stops both, and
 * so does abandoning the job. m_page is a guarded pointer because the page can be deleted from
 * outside, so it is checked before use.
 */
#include "share/windows/jobs/progress.h"

#include "share/pages/open_share_widget.h"
#include "share/pages/progress_widget.h"
#include "share/pages/widgets/page_controls.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/widgets/lite_content_dlg.h>

#include <QDialog>

namespace {

enum TransferKind { Upload = 0, Download = 1 };

} // namespace

ShareProgress::ShareProgress(ShareWindowContext &window)
    : ShareJob(window)
{
    m_showTimer.setSingleShot(true);
    m_showTimer.callOnTimeout(this, &ShareProgress::slot_timeoutToShowProgress);
    connect(&m_serviceWatch, &ServiceWatch::serviceLost, this, &ShareProgress::endForLostService);
}

void ShareProgress::abandon()
{
    m_showsDownload = false;
    m_showTimer.stop();
    m_serviceWatch.stop();
    if (m_page) {
        // Cut off first, so that hiding and deleting the page can't call back into this abandoned
        // job.
        m_page->disconnect(this);
        // Deleting the page's own dialog takes the page with it. Without such a dialog only the
        // page goes, as its window may be the share dialog itself.
        QWidget *window = pageDialog() ? pageDialog() : m_page.data();
        window->hide();
        window->deleteLater();
        m_page.clear();
    }
    ShareJob::abandon();
}

KNuvShareProgressWidget *ShareProgress::page() const
{
    return m_page;
}

bool ShareProgress::showsDownload() const
{
    // A page that the user has closed doesn't count, even though the flag is still set.
    return m_showsDownload && m_page && m_page->isVisible();
}

// Needs an existing page. The result is null if the page sits in the share dialog's window, or in
// a window that is no KLiteContentDlg; callers then handle the page itself.
QWidget *ShareProgress::pageDialog() const
{
    QWidget *window = qobject_cast<KLiteContentDlg *>(m_page->window());
    return window == m_window.dialog()->window() ? nullptr : window;
}

void ShareProgress::createPage()
{
    using Page = KNuvShareProgressWidget;
    const bool isFirstGeneration = isGeneration(ShareGeneration::First);
    m_page = new Page("progress", m_window.dialog(), !isFirstGeneration);
    // A page that got neither a dialog nor a window of its own is turned into a frameless tool
    // window, which needs its own shadow border.
    if (!pageDialog() && !m_page->isWindow()) {
        m_page->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        PageControls::addShadowBorder(m_page);
    }
    // The first generation reports failures through a toast and needs none of the connections
    // below.
    if (isFirstGeneration) {
        connect(m_page, &Page::sig_fileProcessFailed, this, &ShareProgress::slot_fileProcessFailed);
        return;
    }

    // The page's dialog deletes itself when the user closes it.
    connect(m_page, &QObject::destroyed, &m_serviceWatch, &ServiceWatch::stop);
    connect(m_page, &Page::sig_pageAction, this,
            [this](const QJsonObject &message) { m_window.slot_pageAction(message); });
    // A failed transfer waits on the page for Retry, which a service that has gone cannot serve.
    connect(m_page, &Page::sig_fileProcessFailed, this, [this] {
        if (!KZephUtil::instance()->isZephProcessRunning())
            endForLostService();
    });
    connect(m_page, &Page::sig_fileProgressCanceled, this, &ShareProgress::canceled);
    if (!isGeneration(ShareGeneration::Newest)) {
        // The page tells this window nothing when it closes, and the send tile would wait for ever
        // once the user had cancelled or given up the download.
        if (auto *dialog = qobject_cast<QDialog *>(pageDialog()))
            connect(dialog, &QDialog::finished, this, [this] { releaseSendButton(); });
        return;
    }

    connect(m_page, &Page::sig_fileProgressWidgetClose, this,
            &ShareProgress::slot_fileProgressWidgetClose);
    connect(m_page, &Page::sig_syncAssistantTaskSuccess, this, &ShareProgress::taskSucceeded);
    connect(m_page, &Page::sig_dcInfoReport, this,
            [this](const QString &type, const QString &action, const QString &operation,
                   const QJsonObject &extra) {
                m_window.slot_dcInfoReport(type, action, operation, extra);
            });
}

void ShareProgress::showProgressPage(const QString &text, int delayMs)
{
    // Cleared for transfers of every kind; startDownloadProgress() sets it again after this call.
    m_showsDownload = false;
    if (!m_page)
        createPage();
    if (!text.isEmpty())
        m_page->setProgressText(text);
    m_page->setFileInfo(shareArgs());
    // With a delay of 0 the page appears now, with 500 after half a second, unless
    // closeProgressPage() stops the timer before.
    if (delayMs < 1)
        m_page->showProgressWindow();
    else
        m_showTimer.start(delayMs);
}

void ShareProgress::slot_timeoutToShowProgress()
{
    // The page may have been deleted while the timer ran.
    if (m_page)
        m_page->showProgressWindow();
}

void ShareProgress::closeProgressPage()
{
    m_showsDownload = false;
    // Stopped before the visibility check, because a page still waiting for its delay isn't
    // visible yet and would otherwise appear after the close.
    m_showTimer.stop();
    m_serviceWatch.stop();
    if (!m_page || !m_page->isVisible())
        return;
    // Kept in a local variable, since m_page may be cleared before the page is closed. The next
    // transfer then creates a new page.
    KNuvShareProgressWidget *page = m_page;
    // A closed dialog is about to be deleted, and would take the next transfer's progress with it.
    if (pageDialog())
        m_page.clear();
    page->closeProgressWindow();
}

void ShareProgress::startDownloadProgress(const QJsonObject &data)
{
    showProgressPage(windowText(QT_TRANSLATE_NOOP("KShareWindows", "download")), 0);
    if (isGeneration(ShareGeneration::Newest))
        m_cacheItemId = data["cacheItemId"].toString();
    // Must follow showProgressPage(), which resets it.
    m_showsDownload = true;
    m_serviceWatch.start();
    resumeDownloadProgress();
}

void ShareProgress::resumeDownloadProgress()
{
    if (!m_page)
        return;
    m_page->showProgressContent();
    // Outside the newest generation m_cacheItemId is never set, so the id passed here is empty.
    m_page->queryProgressByTaskId(m_cacheItemId);
}

void ShareProgress::showDownloadFailure()
{
    slot_fileProcessFailed(Download);
}

void ShareProgress::endForLostService()
{
    // Both the watch and a failed transfer can lead here. Once the first has closed the page, a
    // second call does nothing and no second toast appears.
    if (!m_page || !m_page->isVisible())
        return;
    LOG_JOB("the sync service has gone during the download");
    // So that sending again finds it.
    KZephUtil::instance()->startZephdeskService();
    showDownloadFailure();
    releaseSendButton();
}

void ShareProgress::slot_fileProgressWidgetClose()
{
    if (const KNuvShareOpenShareWidget *page = openSharePage(); page && page->isSendFileSupported())
        releaseSendButton();
    // With only the loading page in front, the share window has nothing left to show after the
    // progress is closed.
    if (isLoadingPageShown())
        closeWindow();
}

void ShareProgress::slot_fileProcessFailed(int kind)
{
    constexpr ToastStyle style{24, 3000};
    // Closing also stops the timer and the watch, so neither can act after the failure. A kind
    // other than 0 or 1 closes the page without a toast.
    closeProgressPage();
    if (kind == Upload)
        showError(QT_TRANSLATE_NOOP("KShareWindows", "File upload failed"), style);
    else if (kind == Download)
        showError(QT_TRANSLATE_NOOP("KShareWindows", "File download failed"), style);
}
