#pragma once

#include "share/pages/page_base.h"

#include <zeph/types.h>

#include <QTimer>

class KLiteContentDlg;
class KLiteLabel;
class KLiteProgressWidget;
class TransferStatusView;

// Follows one upload or download of the sync service.
//
// In sync-assist mode the page is a window: with `dialogStyle` it sits in a dialog of its own, and
// is deleted with it when that closes, so keep it in a QPointer. Otherwise it is an ordinary page.
class KNuvShareProgressWidget : public KNuvSharePageBase
{
    Q_OBJECT

public:
    KNuvShareProgressWidget(const QString &name, QWidget *parent, bool dialogStyle);

    QSize pageSize() const override;

    // The title. The dialog only learns from it whether this is an upload or a download.
    void setProgressText(const QString &text);
    // Takes "fileId" and "localPath", and resets the progress.
    void setFileInfo(const QJsonObject &info);
    // Asks for the task's state now, and then once a second while it runs.
    void queryProgressByTaskId(const QString &taskId);
    // In percent; only in sync-assist mode.
    void setProgressValue(int value);

    void showProgressWindow();
    void closeProgressWindow();

    // These concern only the dialog.
    void showProgressContent();
    void showSuccessContent();
    void showFailureContent();

signals:
    // The kind is always 1, a download: nothing else is polled.
    void sig_fileProcessFailed(int kind);
    void sig_fileProgressCanceled();
    void sig_fileProgressResigned();
    void sig_fileProgressWidgetClose();
    void sig_syncAssistantTaskSuccess();

protected:
    void paintEvent(QPaintEvent *event) override;

protected slots:
    void slot_close() override;

private slots:
    void slot_skinChanged();
    void slot_cancel();
    void slot_failureResign();
    void slot_failureRetry();
    void slot_getProgress();
    void slot_getTransferTaskState(bool ok, const QString &requestId,
                                   const GetTransferTaskStateResult &result);
    void slot_getFileStateResult(bool ok, const QString &requestId,
                                 const GetFileStateExResult &result);

private:
    void buildClassicLook();
    void buildDialogLook();
    void moveIntoDialog();
    void fail();
    // "upload" or "download".
    QString direction() const;
    void reportOperation(const QString &operation);

    KLiteLabel *m_titleLabel;
    KLiteProgressWidget *m_progress = nullptr;
    // These two exist only in the dialog style.
    TransferStatusView *m_status = nullptr;
    KLiteContentDlg *m_dialog = nullptr;
    bool m_dialogStyle;
    bool m_isDownload = false;
    QString m_fileId;
    QString m_localPath;
    QString m_taskId;
    QTimer m_pollTimer;
};
