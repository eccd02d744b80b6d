#pragma once

#include "share/windows/jobs/exports.h"
#include "share/windows/jobs/file_state.h"
#include "share/windows/jobs/progress.h"
#include "share/windows/jobs/send_actions.h"
#include "share/windows/jobs/sync_task.h"
#include "share/windows/jobs/template_sharing.h"
#include "share/windows/jobs/upload.h"

// The side jobs of one share window. They follow the rules of the window's generation, so
// ShareWindowContext::generation() must work by the time one of them is first asked for.
class ShareJobs
{
public:
    explicit ShareJobs(ShareWindowContext &window);
    ~ShareJobs();
    Q_DISABLE_COPY(ShareJobs)

    // Abandons all that is under way, for a window that is reused.
    void reset();

    ShareExports &exports() { return *current().exports; }
    ShareFileState &fileState() { return *current().fileState; }
    ShareProgress &progress() { return *current().progress; }
    ShareSendActions &send() { return *current().send; }
    ShareSyncTask &syncTask() { return *current().syncTask; }
    ShareTemplateSharing &templateSharing() { return *current().templateSharing; }
    ShareUpload &upload() { return *current().upload; }

private:
    struct Set
    {
        ShareExports *exports;
        ShareFileState *fileState;
        ShareProgress *progress;
        ShareSendActions *send;
        ShareSyncTask *syncTask;
        ShareTemplateSharing *templateSharing;
        ShareUpload *upload;

        QList<ShareJob *> all() const;
    };

    const Set &current();

    ShareWindowContext &m_window;
    QPointer<KCefViewWidget> m_templateWindow;
    std::optional<Set> m_current;
    // The parent of all jobs, abandoned ones included.
    QObject m_owner;
};
