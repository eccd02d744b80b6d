/*
 * Creates a window's side jobs together on first use and abandons them together on reset. The next
 * access after a reset builds a fresh set.
 */
#include "share/windows/jobs/jobs.h"

#include <ozmlite/web/cef_view_widget.h>

ShareJobs::ShareJobs(ShareWindowContext &window)
    : m_window(window)
{
}

ShareJobs::~ShareJobs() = default;

void ShareJobs::reset()
{
    if (!m_current)
        return;
    const QList<ShareJob *> jobs = m_current->all();
    // Emptied before the jobs are abandoned, so that a request for a job during abandon() can't
    // return one of the old set.
    m_current.reset();
    for (ShareJob *job : jobs)
        job->abandon();
}

const ShareJobs::Set &ShareJobs::current()
{
    if (m_current)
        return *m_current;

    Set &set = m_current.emplace();
    set.exports = new ShareExports(m_window);
    set.fileState = new ShareFileState(m_window);
    set.progress = new ShareProgress(m_window);
    // Takes references to jobs created above, so the order of creation matters.
    set.send = new ShareSendActions(m_window, *set.exports, *set.fileState);
    set.syncTask = new ShareSyncTask(m_window, *set.progress, *set.fileState);
    set.templateSharing = new ShareTemplateSharing(m_window, m_templateWindow);
    set.upload = new ShareUpload(m_window, *set.progress);
    for (ShareJob *job : set.all())
        job->setParent(&m_owner);
    return set;
}

QList<ShareJob *> ShareJobs::Set::all() const
{
    return {exports, fileState, progress, send, syncTask, templateSharing, upload};
}
