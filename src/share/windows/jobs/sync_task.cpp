#include "share/windows/jobs/sync_task.h"

#include "core/conversions.h"
#include "share/common/downloads_copy.h"
#include "share/pages/progress_widget.h"
#include "share/windows/jobs/file_state.h"
#include "share/windows/jobs/progress.h"
#include "zephclient/service_reply.h"

#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/core_application.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

using KCloudModuleUtil::stringToJsonObject;

namespace {

enum TaskStatus { NotStarted = 0, Queued = 1, Stopped = 2, Running = 3, Finished = 4, Failed = 5 };

constexpr char caller[] = "knuvcloudmodule";

} // namespace

ShareSyncTask::ShareSyncTask(ShareWindowContext &window, ShareProgress &progress,
                             ShareFileState &fileState)
    : ShareJob(window)
    , m_progress(progress)
    , m_fileState(fileState)
{
    connect(&progress, &ShareProgress::canceled, this, &ShareSyncTask::slot_fileProcessCanceled);
    connect(&progress, &ShareProgress::taskSucceeded, &fileState,
            &ShareFileState::findDownloadedFile);
    connect(&fileState, &ShareFileState::downloadLeftNoFile, &progress,
            &ShareProgress::showDownloadFailure);

    const KCloudSvrProxy *proxy = KCoreApplication::getCloudSvrProxy();
    const QObject *events = proxy ? proxy->zephEventObject() : nullptr;
    if (events && isGeneration(ShareGeneration::Second)) {
        connect(events, SIGNAL(signal_notifyActionsMapDefault(QMap<QString, QString>)), this,
                SLOT(slot_notifyActionsMapDefault(QMap<QString, QString>)));
    }
}

void ShareSyncTask::getSyncAssistantTaskInfo()
{
    ask("syncAssistantGetTaskInfo",
        {{"userId", KZephUtil::instance()->getUserId()},
         {"taskIdList", m_window.state().syncTaskId},
         {"callFrom", caller}},
        "slot_getSyncAssistantTaskInfo");
}

void ShareSyncTask::slot_getSyncAssistantTaskInfo(bool ok, const QString &requestId,
                                                  const ZephIpcResult &result)
{
    if (!isAwaited(requestId))
        return;
    if (!ok)
        return showError(QT_TRANSLATE_NOOP("KShareWindows", "Network error"), briefToast);

    const QJsonObject data = stringToJsonObject(ServiceReply(ok, result).value("data"));
    const QJsonArray items = data["itemList"].toArray();
    bool isHandled = false;
    for (const QJsonValue &item : items) {
        if (item["syncTaskId"] == m_window.state().syncTaskId)
            isHandled =
                handleSyncTaskStatus(KCloudModuleUtil::integerOf(item["status"])) || isHandled;
    }
    // Retry would otherwise leave the failure on the page with nothing more to come.
    if (!isHandled) {
        LOG_JOB("the service has no task %1 to retry", m_window.state().syncTaskId);
        releaseSendButton();
        m_progress.showDownloadFailure();
    }
}

bool ShareSyncTask::handleSyncTaskStatus(qint64 status)
{
    switch (status) {
    case NotStarted:
    case Stopped:
    case Failed:
        sendAction(TaskAction::Retry);
        m_progress.resumeDownloadProgress();
        return true;
    case Queued:
    case Running:
        m_progress.resumeDownloadProgress();
        return true;
    case Finished:
        m_fileState.findDownloadedFile();
        return true;
    }
    return false;
}

void ShareSyncTask::slot_fileProcessCanceled()
{
    if (isGeneration(ShareGeneration::Newest) || !m_window.state().syncTaskId.isEmpty())
        sendAction(TaskAction::Cancel);
}

void ShareSyncTask::sendAction(TaskAction action)
{
    callService("syncAssistantDoAction",
                {{"userId", KZephUtil::instance()->getUserId()},
                 {"syncParentTaskId", isGeneration(ShareGeneration::Newest) ? "" : "0"},
                 {"taskIdList", m_window.state().syncTaskId},
                 {"action", QString::number(int(action))},
                 {"callFrom", caller}});
}

void ShareSyncTask::slot_notifyActionsMapDefault(const QMap<QString, QString> &notice)
{
    KNuvShareProgressWidget *page = m_progress.page();
    if (!page || notice["type"] != "shareAndCooperationTaskInfoChanged")
        return;
    const QJsonObject task = stringToJsonObject(notice["data"]);
    if (task["syncTaskId"] != m_window.state().syncTaskId)
        return;

    switch (KCloudModuleUtil::integerOf(task["status"])) {
    case Running:
        return page->setProgressValue(task["progress"].toInt());
    case Finished:
        return sendDownloadedFile(QByteArray::fromBase64(task["localPath"].toString().toUtf8()));
    case Failed:
        return page->showFailureContent();
    }
}

void ShareSyncTask::sendDownloadedFile(const QString &folder)
{
    if (folder.isEmpty())
        return;
    m_window.state().syncTaskId.clear();
    const QString path = QDir(folder).filePath(KNuvShare::plainFileName(requestArg("fileName")));
    // Sent with a copy that is missing, the document would only be downloaded again.
    if (!QFileInfo(path).isFile()) {
        LOG_JOB("no usable copy after the download, cachePath %1", path);
        releaseSendButton();
        return m_progress.showDownloadFailure();
    }
    m_progress.page()->showSuccessContent();
    sendCloudFile(ShareEnum::SendFromCloudWithCache,
                  {{"cachePath", path}, {"followsDownload", true}});
}
