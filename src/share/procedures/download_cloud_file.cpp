#include "share/procedures/download_cloud_file.h"

#include "core/conversions.h"
#include "core/log.h"
#include "share/procedures/download_monitor.h"
#include "share/procedures/transfer_requests.h"
#include "zephclient/service_call.h"
#include "zephclient/service_reply.h"

#include <QCoreApplication>
#include <QFile>

using KCloudModuleUtil::stdStringToQString;
using Monitor = KNuvCloudModuleFileDownloadProcessMonitor;

KNuvShareDownLoadCloudFile::KNuvShareDownLoadCloudFile(QObject *parent)
    : QObject(parent)
    , m_monitor(new Monitor(this))
{
    connect(m_monitor, &Monitor::sig_subscribeTransNotifyResult, this,
            &KNuvShareDownLoadCloudFile::slot_subscribeTransNotifyResult);
    connect(m_monitor, &Monitor::sig_fileTransEnd, this,
            &KNuvShareDownLoadCloudFile::slot_fileTransEnd);
}

void KNuvShareDownLoadCloudFile::doDownLoadCloudFile(const QString &fileId, const QString &groupId,
                                                     const QString &fileName)
{
    m_fileId = fileId;
    m_groupId = groupId;
    m_fileName = fileName;
    m_requestId.clear();
    m_waitingReply = true;
    m_monitor->subscribe();
    LOG_SHARE("%1", fileName);
}

void KNuvShareDownLoadCloudFile::slot_subscribeTransNotifyResult(bool ok)
{
    if (!ok) {
        emit sig_afterDownload(Monitor::Failed);
        return;
    }
    m_monitor->watch(m_fileId, m_groupId, {});
    auto request = KNuvShare::downloadRequest(m_fileId, m_groupId, "newShare2022");
    request.pid = std::to_string(QCoreApplication::applicationPid());
    request.displayName = KCloudModuleUtil::qStringToStdString(m_fileName);
    m_requestId =
        sendRequestOrFail("downloadFileFromCloud", request, this, "slot_downloadFileFromCloud");
}

void KNuvShareDownLoadCloudFile::slot_downloadFileFromCloud(bool ok, const QString &replyId,
                                                            const DownloadCloudFileResult &result)
{
    if (replyId != m_requestId)
        return;
    m_waitingReply = false;

    const ServiceReply reply(ok, result);
    const QString fileId = m_fileId;
    const QString localPath = stdStringToQString(result.localPath);
    if (!reply.delivered()) {
        emit sig_afterDownload(Monitor::Failed);
    } else if (!reply.succeeded()) {
        emit sig_afterDownload(reply.state(), false, stdStringToQString(result.errorText));
    } else if (result.cached && !localPath.isEmpty() && QFile::exists(localPath)) {
        emit sig_downloaded(localPath, fileId);
    } else {
        const QString syncTaskId = reply.value("syncTaskId");
        const QString cacheItemId = stdStringToQString(result.cacheItemId);
        LOG_SHARE("start download, fileId %1, syncTaskId %2, cacheItemId %3", fileId, syncTaskId,
                  cacheItemId);
        emit sig_startDownload(fileId, replyId, syncTaskId, cacheItemId);
    }
}

void KNuvShareDownLoadCloudFile::slot_fileTransEnd(int code, const QString &message)
{
    if (!m_waitingReply)
        emit sig_afterDownload(code, false, message);
}
