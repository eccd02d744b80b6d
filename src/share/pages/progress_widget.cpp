/*
 * Shows the progress of one transfer, either as a plain page or as the content of a
 * KLiteContentDlg. Polling starts in queryProgressByTaskId; each reply reaches
 * slot_getTransferTaskState, which moves the bar and then either arms the single-shot timer for
 * the next request or ends in success or fail(). Call setFileInfo first, because a reply is only
 * used when its file id equals m_fileId. The user's choices leave as signals, and the page itself
 * neither cancels nor restarts a transfer. m_status and m_dialog stay null outside the dialog
 * style.
 */
#include "share/pages/progress_widget.h"

#include "core/log.h"
#include "core/skin.h"
#include "core/switches.h"
#include "share/pages/widgets/eliding_label.h"
#include "share/pages/widgets/page_controls.h"
#include "share/pages/widgets/transfer_status_view.h"
#include "share/procedures/transfer_requests.h"
#include "zephclient/service_call.h"

#include <ozmlite/widgets/lite_close_button.h>
#include <ozmlite/widgets/lite_content_dlg.h>
#include <ozmlite/widgets/lite_progress_bar.h>
#include <ozmlite/widgets/lite_progress_ring.h>

using namespace PageControls;
using KCloudModuleUtil::isSyncAssistMode;

namespace {

// In milliseconds, counted from the arrival of a reply and not from the request before it.
constexpr int pollInterval = 1000;
constexpr int downloadKind = 1;
constexpr int succeededTaskState = 7;

// A state that is neither listed here nor the succeeded one counts as still running: 8, for
// example, leads to another poll.
bool isFailedTaskState(int state)
{
    return state == 5 || state == 6 || state == 9;
}

} // namespace

// The dialog style needs both the argument and sync-assist mode; asked for outside that mode, it
// falls back to the classic look.
KNuvShareProgressWidget::KNuvShareProgressWidget(const QString &name, QWidget *parent,
                                                 bool dialogStyle)
    : KNuvSharePageBase(name, parent)
    , m_titleLabel(new ElidingLabel(this))
    , m_dialogStyle(dialogStyle && isSyncAssistMode())
    , m_pollTimer(this)
{
    connect(KNuvCloudSkin::instance(), &KNuvCloudSkin::skinChanged, this,
            &KNuvShareProgressWidget::slot_skinChanged);
    // One shot per reply, so a slow service never has several timer requests piling up.
    m_pollTimer.setSingleShot(true);
    m_pollTimer.setInterval(pollInterval);
    connect(&m_pollTimer, &QTimer::timeout, this, &KNuvShareProgressWidget::slot_getProgress);

    // pageSize() depends on m_dialogStyle, which the initializer list has already set. The
    // qualified call makes plain that no override of a subclass can run from a constructor.
    setFixedSize(KNuvShareProgressWidget::pageSize());
    m_titleLabel->setFixedHeight(px(28));
    if (m_dialogStyle) {
        // This order matters: the dialog takes its window title from the label that
        // buildDialogLook fills.
        buildDialogLook();
        moveIntoDialog();
    } else {
        buildClassicLook();
    }
    // Has to follow the building, since in the dialog style it also styles a label inside
    // m_status.
    slot_skinChanged();
}

void KNuvShareProgressWidget::buildClassicLook()
{
    m_titleLabel->setText(tr("file is uploading..."));
    KLiteButton *close = makeCloseButton(this);
    connect(close, &KLiteButton::clicked, this, &KNuvShareProgressWidget::slot_close);
    // Made without a parent widget because it is nested in the column below, which is the page's
    // own layout.
    QHBoxLayout *titleRow = makeRow(nullptr, {}, 8);
    titleRow->addWidget(m_titleLabel, 1);
    titleRow->addWidget(close);

    m_progress = new KLiteProgressBar(this);
    m_progress->applyThemeClass(isSyncAssistMode() ? "ZephProgressWidget"
                                                   : "sharePageUploadProgressTheme2022");

    KLiteButton *confirm = makeButton(this, "okButtonTheme", tr("confirm"));
    confirm->setFixedSize(px(80, 30));
    connect(confirm, &KLiteButton::clicked, this, &KNuvShareProgressWidget::slot_close);

    QVBoxLayout *column = makeColumn(this, {24, 18, 24, 18});
    column->addLayout(titleRow);
    column->addSpacing(px(12));
    column->addStretch();
    column->addWidget(m_progress);
    column->addStretch();
    column->addSpacing(px(24));
    column->addWidget(confirm, 0, Qt::AlignRight);

    // In sync-assist mode the classic page is a window of its own. It has no system frame, so it
    // gets a shadow border instead. Changing the flags leaves the widget hidden until
    // showProgressWindow.
    if (isSyncAssistMode()) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        addShadowBorder(this);
    }
}

void KNuvShareProgressWidget::buildDialogLook()
{
    m_titleLabel->setText(tr("Upload"));
    auto *close = new KLiteCloseButton(this);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(tr("Close"));
    connect(close, &KLiteButton::clicked, this, &KNuvShareProgressWidget::slot_close);
    QHBoxLayout *titleRow = makeRow(nullptr, {4, 0, 0, 0});
    titleRow->addWidget(m_titleLabel, 1);
    titleRow->addWidget(close);

    m_status = new TransferStatusView(this);
    // The ring takes the place of the bar, so the code that sets the progress is the same for both
    // styles.
    m_progress = m_status->ring();
    connect(m_status, &TransferStatusView::cancelClicked, this,
            &KNuvShareProgressWidget::slot_cancel);
    connect(m_status, &TransferStatusView::resignClicked, this,
            &KNuvShareProgressWidget::slot_failureResign);
    connect(m_status, &TransferStatusView::retryClicked, this,
            &KNuvShareProgressWidget::slot_failureRetry);

    // The page is as high as its dialog, so the room above and below the content is its own.
    QVBoxLayout *column = makeColumn(this, {0, 10, 0, 12});
    column->addLayout(titleRow);
    column->addWidget(m_status, 1);
}

void KNuvShareProgressWidget::moveIntoDialog()
{
    m_dialog = new KLiteContentDlg(parentWidget());
    m_dialog->applyThemeClass("ZephContentDlg_Plate");
    // Closing deletes the dialog together with this page, so pointers to either must not be kept
    // past that.
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setWindowTitle(m_titleLabel->text());
    m_dialog->setCustomFrameSize(px(360, 265));
    m_dialog->setFixedTitleHitTestSize(px(325, 60));
    m_dialog->mainLayout()->setContentsMargins(0, 0, 0, 0);
    // The margins fit the page width: 360 for the frame less 12 on each side leaves the 336 of
    // pageSize().
    m_dialog->setCustomContentWidgetMargins(px(12, 0, 12, 0));
    m_dialog->setCustomContentWidget(this);
}

QSize KNuvShareProgressWidget::pageSize() const
{
    return m_dialogStyle ? px(336, 265) : px(420, 158);
}

// The classic look shows the text as it is. The dialog only searches it for a direction and then
// shows fixed wording of its own, so other details in the text, such as a file name, are not
// displayed.
void KNuvShareProgressWidget::setProgressText(const QString &text)
{
    if (!m_dialogStyle)
        return m_titleLabel->setText(text);

    // Looks for the translated word and the English one, in any case, so callers may pass either.
    const auto mentions = [&text](const char *word) {
        return text.contains(tr(word), Qt::CaseInsensitive)
            || text.contains(word, Qt::CaseInsensitive);
    };
    // Upload is tested first, so a text that mentions both words counts as an upload.
    if (mentions("Upload")) {
        m_isDownload = false;
        m_titleLabel->setText(tr("Upload"));
        m_status->setCancelText(tr("Cancel Upload"));
    } else if (mentions("Download")) {
        m_isDownload = true;
        m_titleLabel->setText(tr("Download"));
        m_status->setCancelText(tr("Cancel Download"));
    } else {
        // Without either word the direction stays what it was, initially upload, and the reports
        // keep using it.
        m_titleLabel->setText(tr("Current Progress"));
        m_status->setCancelText(tr("Cancel"));
    }
    m_dialog->setWindowTitle(m_titleLabel->text());
    m_status->setDownload(m_isDownload);
    emit sig_dcInfoReport(direction(), "show");
}

void KNuvShareProgressWidget::setFileInfo(const QJsonObject &info)
{
    // A missing key gives an empty string. An empty file id is allowed: the reply handler may then
    // look it up by the local path.
    m_fileId = info["fileId"].toString();
    m_localPath = info["localPath"].toString();
    m_progress->setValue(0);
}

void KNuvShareProgressWidget::queryProgressByTaskId(const QString &taskId)
{
    // An empty id leaves a task that is already being followed untouched.
    if (taskId.isEmpty())
        return;
    // Requests read m_taskId when they are sent, so a timer still pending from an earlier task
    // will ask for the new one.
    m_taskId = taskId;
    slot_getProgress();
}

void KNuvShareProgressWidget::setProgressValue(int value)
{
    if (isSyncAssistMode())
        m_progress->setValue(value);
}

void KNuvShareProgressWidget::showProgressWindow()
{
    if (m_dialog)
        m_dialog->show();
    else
        show();
}

void KNuvShareProgressWidget::closeProgressWindow()
{
    // A widget with WA_DeleteOnClose is deleted later, from the event loop, so the page still
    // exists for the signal below.
    if (m_dialog)
        m_dialog->close();
    else
        close();
    if (KCloudModuleUtil::isShareCoopV2())
        emit sig_fileProgressWidgetClose();
}

void KNuvShareProgressWidget::showProgressContent()
{
    if (m_status)
        m_status->setState(TransferStatusView::Running);
}

void KNuvShareProgressWidget::showSuccessContent()
{
    // The report goes out only if setState returns true, and its name is built from the direction,
    // as in "upload_success". In the classic look m_status is null and nothing happens.
    if (m_status && m_status->setState(TransferStatusView::Succeeded))
        emit sig_dcInfoReport(direction() + "_success", "show");
}

void KNuvShareProgressWidget::showFailureContent()
{
    if (m_status && m_status->setState(TransferStatusView::Failed))
        emit sig_dcInfoReport(direction() + "_fail", "show");
}

void KNuvShareProgressWidget::slot_getProgress()
{
    nuv::zeph::GetTransferTaskStateArg request;
    request.cacheTaskId = m_taskId.toStdString();
    // The reply slot is given by name, so renaming slot_getTransferTaskState means changing this
    // string too.
    sendRequestOrFail("getTransferTaskState", request, this, "slot_getTransferTaskState");
}

void KNuvShareProgressWidget::slot_getTransferTaskState(bool ok, const QString &,
                                                        const GetTransferTaskStateResult &result)
{
    // A failed call and an error state in the result are treated alike. Neither arms the timer, so
    // the polling ends here.
    if (!ok || result.state != 0) {
        LOG_SHARE("slot_getTransferTaskState error");
        return fail();
    }

    // A reply for another file must not move this bar. If no file id is known yet, auto-upload
    // mode permits a lookup by local path, and slot_getFileStateResult stores the id it finds.
    if (QString::fromStdString(result.fileId) != m_fileId) {
        if (m_fileId.isEmpty() && !m_localPath.isEmpty()
            && KZephUtil::instance()->isAutoUploadMode()) {
            sendRequest("getRoamingFileStateEx", KNuvShare::fileStateRequest(m_localPath), this,
                        "slot_getFileStateResult");
        }
        return;
    }

    m_progress->setValue(result.progress);
    if (result.taskState == succeededTaskState) {
        // Only sync-assist mode gets the signal, whereas the log line below is written in both
        // modes.
        if (isSyncAssistMode())
            emit sig_syncAssistantTaskSuccess();
        showSuccessContent();
        LOG_SHARE("sig_syncAssistantTaskSuccess");
    } else if (isFailedTaskState(result.taskState)) {
        fail();
    } else if (!m_pollTimer.isActive()) {
        // Starting an active timer would begin its interval again, so an extra query while one is
        // pending does not delay the next poll.
        m_pollTimer.start();
    }
}

void KNuvShareProgressWidget::slot_getFileStateResult(bool ok, const QString &,
                                                      const GetFileStateExResult &result)
{
    // Takes the id of the last item. The check for an empty list has to come before rbegin() is
    // dereferenced, and on failure m_fileId keeps its value.
    if (ok && result.state == 0 && !result.items.empty())
        m_fileId = QString::fromStdString(result.items.rbegin()->second.fileId);
}

// Leaves the window open, so that the dialog can offer to retry or give up.
void KNuvShareProgressWidget::fail()
{
    showFailureContent();
    emit sig_fileProcessFailed(downloadKind);
}

void KNuvShareProgressWidget::slot_cancel()
{
    reportOperation("click_cancel");
    emit sig_fileProgressCanceled();
    closeProgressWindow();
}

// Reported with the same operation as slot_cancel, but with its own signal, so a listener can tell
// giving up after a failure from stopping a running transfer.
void KNuvShareProgressWidget::slot_failureResign()
{
    reportOperation("click_cancel");
    emit sig_fileProgressResigned();
    closeProgressWindow();
}

// Only asks for the retry through a page action chosen by the direction; the window stays open and
// its state is not changed here.
void KNuvShareProgressWidget::slot_failureRetry()
{
    const auto action =
        m_isDownload ? ShareEnum::Action_RetrySendFile : ShareEnum::Action_RetryUpload;
    const QJsonObject trigger{{"action", KNuvShare::enumToString(action)},
                              {"data", QJsonObject{{"clickType", "sendFileClick"}}}};
    emit sig_pageAction({{"trigger", trigger}});
}

void KNuvShareProgressWidget::slot_close()
{
    reportOperation("click_close");
    // Closing a running dialog counts as cancelling, while after success or failure it merely
    // closes. The classic look has no m_status, so closing it emits no cancel signal.
    if (m_status && m_status->state() == TransferStatusView::Running)
        emit sig_fileProgressCanceled();
    // Sync-assist mode may have a dialog around the page, which closeProgressWindow closes instead
    // of the page alone.
    if (isSyncAssistMode())
        closeProgressWindow();
    else
        close();
}

void KNuvShareProgressWidget::slot_skinChanged()
{
    const QString themeClass =
        isSyncAssistMode() ? "KNuvShareProgressWidget" : "KNuvShareProgressWidget2022";
    const QColor defaultColor(12, 15, 23);
    if (!m_dialogStyle)
        return styleLabel(m_titleLabel, themeClass, KDrawHelper::Prop_Title, 20, defaultColor);
    styleLabel(m_titleLabel, themeClass, KDrawHelper::Prop_Title + "-small", 16, defaultColor);
    styleLabel(m_status->stateLabel(), themeClass, KDrawHelper::Prop_Text, 14, defaultColor);
}

void KNuvShareProgressWidget::paintEvent(QPaintEvent *event)
{
    // In the dialog style the page paints no background, which leaves that to the dialog around
    // it.
    if (!m_dialogStyle)
        KNuvSharePageBase::paintEvent(event);
}

QString KNuvShareProgressWidget::direction() const
{
    return m_isDownload ? "download" : "upload";
}

void KNuvShareProgressWidget::reportOperation(const QString &operation)
{
    emit sig_dcInfoReport(m_isDownload ? "share_download_file" : "share_upload_file", "operation",
                          operation);
}
