#pragma once

#include "share/windows/jobs/job.h"

class ShareFileState;
class ShareProgress;

// Follows the sync assistant's download of the document, ShareState::syncTaskId. The newest window
// asks the service about it; the second generation listens to the service's notices.
class ShareSyncTask : public ShareJob
{
    Q_OBJECT

public:
    ShareSyncTask(ShareWindowContext &window, ShareProgress &progress, ShareFileState &fileState);

    // The user asked to try the download again.
    void getSyncAssistantTaskInfo();

private slots:
    void slot_getSyncAssistantTaskInfo(bool ok, const QString &requestId,
                                       const ZephIpcResult &result);
    void slot_notifyActionsMapDefault(const QMap<QString, QString> &notice);

private:
    enum class TaskAction { Cancel = 3, Retry = 4 };

    // Returns whether the status was one to act on.
    bool handleSyncTaskStatus(qint64 status);
    void slot_fileProcessCanceled();
    void sendAction(TaskAction action);
    void sendDownloadedFile(const QString &folder);

    ShareProgress &m_progress;
    ShareFileState &m_fileState;
};
