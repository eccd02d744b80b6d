#pragma once

#include "share/windows/jobs/job.h"

#include <QPointer>

class KNuvShareOpenShareWidget;
class KNuvShareUploader;
class ShareProgress;

// Uploads the local document, and goes on to share it once it is in the cloud.
class ShareUpload : public ShareJob
{
    Q_OBJECT

public:
    ShareUpload(ShareWindowContext &window, ShareProgress &progress);

    // Also to try again.
    void startUpload();

    void abandon() override;

private:
    void createUploader();
    // The share row turns for as long as the service uploads the document unseen.
    void showUploading();
    void endShowingUploading();
    void endInterruption();
    void shareUploadedFile();
    void slot_saveDialogLinkEnded(const QWidget *window);
    void slot_fileUploadFinished(const QJsonObject &result);
    void slot_uploadDlgClosedForFailed(const QJsonObject &info);
    void slot_notifyAppSwitchToCloudDoc(const QVariantMap &request);
    void slot_notifyActionsMapForReadMessage(const QMap<QString, QString> &notice);

    ShareProgress &m_progress;
    QPointer<KNuvShareUploader> m_uploader;
    QPointer<KNuvShareOpenShareWidget> m_pageShowingUpload;
    bool m_isUploading = false;
};
