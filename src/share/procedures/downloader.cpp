#include "share/procedures/downloader.h"

#include "core/conversions.h"
#include "core/log.h"
#include "share/procedures/transfer_requests.h"
#include "zephclient/service_call.h"

#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/core_application.h>

#include <QDir>

using KCloudModuleUtil::stdStringToQString;

namespace {

enum RecentFileState { UpToDate = 1, DownloadFailed = 5, Downloaded = 6 };

} // namespace

KNuvShareDownLoader::KNuvShareDownLoader(QObject *parent)
    : QObject(parent)
{
}

void KNuvShareDownLoader::start(const QString &fileId, const QString &groupId)
{
    const KCloudSvrProxy *proxy = KCoreApplication::getCloudSvrProxy();
    if (!proxy)
        return;
    m_fileId = fileId;
    m_localPath.clear();
    connect(proxy->zephEventObject(),
            SIGNAL(signal_notifyRecentFileStateChanged(QVector<nuv::zeph::CloudItem>)), this,
            SLOT(onRecentFileStateChanged(QVector<nuv::zeph::CloudItem>)), Qt::UniqueConnection);
    m_requestId = sendRequestOrFail("downloadFileFromCloud",
                                    KNuvShare::downloadRequest(fileId, groupId, "newShare"), this,
                                    "onDownLoadCloudFile");
}

void KNuvShareDownLoader::onDownLoadCloudFile(bool ok, const QString &replyId,
                                              const DownloadCloudFileResult &result)
{
    if (replyId != m_requestId)
        return;
    m_localPath = stdStringToQString(result.localPath);
    if (!ok || m_localPath.isEmpty())
        report(false, stdStringToQString(result.message));
}

void KNuvShareDownLoader::onRecentFileStateChanged(const QVector<nuv::zeph::CloudItem> &items)
{
    if (m_requestId.isEmpty())
        return;
    for (const nuv::zeph::CloudItem &item : items) {
        if (stdStringToQString(item.fileId) != m_fileId)
            continue;
        if (item.state == UpToDate || item.state == Downloaded)
            return reportDownloaded(item);
        if (item.state == DownloadFailed)
            return reportFailed(item);
    }
}

void KNuvShareDownLoader::reportDownloaded(const nuv::zeph::CloudItem &item)
{
    if (!item.folder.empty() && !item.fileName.empty()) {
        m_localPath =
            stdStringToQString(item.folder) + QDir::separator() + stdStringToQString(item.fileName);
    }
    if (m_localPath.isEmpty())
        reportFailed(item);
    else
        report(true, std::exchange(m_localPath, {}));
}

void KNuvShareDownLoader::reportFailed(const nuv::zeph::CloudItem &item)
{
    report(false,
           KCloudModuleUtil::formatText("download failed: file id = %1, file state %2", item.fileId,
                                        item.state));
}

void KNuvShareDownLoader::report(bool ok, const QString &pathOrMessage)
{
    m_requestId.clear();
    if (parent()) {
        QMetaObject::invokeMethod(parent(), "slot_downLoadFileFinished", Q_ARG(bool, ok),
                                  Q_ARG(QString, pathOrMessage));
    }
}
