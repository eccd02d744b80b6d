#pragma once

#include <zeph/types.h>

#include <QObject>

class KNuvCloudModuleFileDownloadProcessMonitor;

// Has the sync service fetch one cloud file at a time, and follows the transfer. Lives in its
// owner's thread.
class KNuvShareDownLoadCloudFile : public QObject
{
    Q_OBJECT

public:
    explicit KNuvShareDownLoadCloudFile(QObject *parent = nullptr);

    // From here on nothing is reported about an earlier download.
    void doDownLoadCloudFile(const QString &fileId, const QString &groupId,
                             const QString &fileName);

signals:
    // Code 0: the transfer is complete. Otherwise the download failed, with the service's state or
    // the monitor's EndCode; see KNuvShareSendCollaRealFileLogic::downloadErrorText.
    void sig_afterDownload(int code, bool flag = false, const QString &message = QString());
    void sig_startDownload(const QString &fileId, const QString &requestId,
                           const QString &syncTaskId, const QString &cacheItemId);
    // There is a local copy already, so no transfer follows.
    void sig_downloaded(const QString &path, const QString &fileId = QString());

private slots:
    void slot_subscribeTransNotifyResult(bool ok);
    void slot_fileTransEnd(int code, const QString &message);
    void slot_downloadFileFromCloud(bool ok, const QString &replyId,
                                    const DownloadCloudFileResult &result);

private:
    QString m_fileId;
    QString m_groupId;
    QString m_fileName;
    KNuvCloudModuleFileDownloadProcessMonitor *m_monitor;
    QString m_requestId;
    bool m_waitingReply = false;
};
