#include "utilitywindows/sendfile/send_file_download.h"

#include "core/log.h"
#include "core/switches.h"
#include "share/common/downloads_copy.h"
#include "share/pages/progress_widget.h"
#include "share/pages/widgets/page_controls.h"
#include "share/procedures/download_cloud_file.h"
#include "share/procedures/download_monitor.h"
#include "share/procedures/send_colla_real_file_logic.h"
#include "usagereport/flow_events.h"
#include "utilitywindows/sendfile/send_file_data_info.h"
#include "zephclient/service_call.h"
#include "zephclient/service_reply.h"

#include <QCoreApplication>

using Downloader = KNuvShareDownLoadCloudFile;

namespace {

constexpr char cancelAction[] = "3";

void floatAbove(QWidget *page, const QWidget *window)
{
    // Outside sync-assist mode the page brings no window of its own, and is wider than ours.
    if (page->window() == window) {
        page->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        PageControls::addShadowBorder(page);
    }
    QWidget *frame = page->window();
    frame->adjustSize();
    frame->move(window->mapToGlobal(window->rect().center()) - frame->rect().center());
}

} // namespace

SendFileDownload::SendFileDownload(QJsonObject &fileJson, QWidget *window)
    : m_fileJson(fileJson)
    , m_window(window)
    , m_downloader(new Downloader(this))
{
    connect(m_downloader, &Downloader::sig_afterDownload, this,
            &SendFileDownload::slot_afterDownLoad);
    connect(m_downloader, &Downloader::sig_startDownload, this,
            &SendFileDownload::slot_startDownload);
    connect(m_downloader, &Downloader::sig_downloaded, this, &SendFileDownload::slot_downloaded);
}

SendFileDownload::~SendFileDownload()
{
    closeProgressWidget();
}

void SendFileDownload::start(const SendFileDataInfo &file)
{
    m_fileName = file.fileName;
    m_stage = Stage::Idle;
    m_downloader->doDownLoadCloudFile(file.fileId, file.groupId, file.fileName);
}

void SendFileDownload::slot_startDownload(const QString &fileId, const QString &requestId,
                                          const QString &syncTaskId, const QString &cacheItemId)
{
    m_fileJson["fileId"] = fileId;
    m_fileJson["requestId"] = requestId;
    m_fileJson["syncTaskId"] = syncTaskId;
    m_fileJson["cacheItemId"] = cacheItemId;
    m_downloadTaskId = cacheItemId;
    m_stage = Stage::Transferring;
    report("download");
    startDownloadProgress();
}

void SendFileDownload::startDownloadProgress()
{
    showProgressWidget(QCoreApplication::translate("KSendFileWindow", "download"));
    m_progressWidget->showProgressContent();
    m_progressWidget->queryProgressByTaskId(m_downloadTaskId);
}

void SendFileDownload::showProgressWidget(const QString &title)
{
    if (!m_progressWidget) {
        m_progressWidget = new KNuvShareProgressWidget("progress", m_window, true);
        connect(m_progressWidget, &KNuvShareProgressWidget::sig_fileProgressCanceled, this,
                &SendFileDownload::slot_fileProcessCanceled);
        connect(m_progressWidget, &KNuvShareProgressWidget::sig_syncAssistantTaskSuccess, this,
                &SendFileDownload::slot_syncAssistantTaskSuccess);
        // The page sees a failed transfer, and a service that has gone, which sends no notice.
        connect(m_progressWidget, &KNuvShareProgressWidget::sig_fileProcessFailed, this,
                &SendFileDownload::slot_fileProcessFailed);
        floatAbove(m_progressWidget, m_window);
    }
    m_progressWidget->setProgressText(title);
    m_progressWidget->setFileInfo(m_fileJson);
    m_progressWidget->showProgressWindow();
    LOG_PLAIN("show progress widget");
}

void SendFileDownload::closeProgressWidget()
{
    KNuvShareProgressWidget *page = std::exchange(m_progressWidget, nullptr);
    if (!page)
        return;
    page->disconnect(this);
    if (page->isVisible()) {
        LOG_PLAIN("close progress widget");
        page->closeProgressWindow();
    }
    page->deleteLater();
}

void SendFileDownload::slot_downloaded(const QString &cachePath, const QString &fileId)
{
    LOG_PLAIN("download complete, cache path is %1, fileId is %2", cachePath, fileId);
    closeProgressWidget();
    emit cached(cachePath);
}

void SendFileDownload::slot_afterDownLoad(int errorCode)
{
    if (errorCode == 0) {
        report("download_success");
        // Only in sync-assist mode does the progress page tell of the success.
        if (!KCloudModuleUtil::isSyncAssistMode())
            slot_syncAssistantTaskSuccess();
        return;
    }

    // The progress page may have told of the failure already.
    if (m_stage != Stage::Ended)
        endWithError(errorCode);
}

void SendFileDownload::slot_fileProcessFailed()
{
    if (m_stage != Stage::Transferring)
        return;
    LOG_PLAIN("download task failed, taskid is %1", m_downloadTaskId);
    endWithError(KNuvCloudModuleFileDownloadProcessMonitor::Failed);
}

void SendFileDownload::endWithError(int errorCode)
{
    const bool wasCancelled = m_stage == Stage::Cancelled;
    m_stage = Stage::Ended;
    closeProgressWidget();
    if (!wasCancelled)
        emit failed(KNuvShareSendCollaRealFileLogic::downloadErrorText(errorCode, m_fileName));
    report("download_fail");
}

void SendFileDownload::slot_syncAssistantTaskSuccess()
{
    if (m_stage != Stage::Transferring)
        return;
    m_stage = Stage::AskingForFolder;
    callServiceOrFail("getTaskState", {{"taskId", m_downloadTaskId}}, this, "slot_getTaskState");
}

void SendFileDownload::slot_getTaskState(bool ok, const QString &, const ZephIpcResult &result)
{
    LOG_PLAIN("get task state done, result is %1", ok);
    if (m_stage != Stage::AskingForFolder)
        return;
    m_stage = Stage::Idle;

    // A reply that has failed may still name the folder.
    const ServiceReply reply(ok, result);
    const bool namesFolder = reply.contains("taskDir");
    if (namesFolder)
        emit transferred(reply.value("taskDir") + '/' + KNuvShare::plainFileName(m_fileName));
    else
        LOG_PLAIN("can not get task dir");
    closeProgressWidget();
    // Without the service the copy is out of reach, and the user would be left with no file and
    // no word of why.
    if (!namesFolder && !reply.delivered())
        emit failed(KNuvShareSendCollaRealFileLogic::downloadErrorText(
            KNuvCloudModuleFileDownloadProcessMonitor::Failed, m_fileName));
}

void SendFileDownload::slot_fileProcessCanceled()
{
    LOG_PLAIN("cancel download task, taskid is %1", m_downloadTaskId);
    m_stage = Stage::Cancelled;
    if (m_downloadTaskId.isEmpty())
        return;
    callService("syncAssistantDoAction",
                {{"userId", KZephUtil::instance()->getUserId()},
                 {"syncParentTaskId", ""},
                 {"taskIdList", m_downloadTaskId},
                 {"action", cancelAction},
                 {"callFrom", "knuvcloudmodule"}});
}

void SendFileDownload::report(const QString &panelStatus) const
{
    ShareDataCollectEvents::reportSendLocalFileFlow(m_fileJson, panelStatus, "show", "file_drag",
                                                    {}, {});
}
