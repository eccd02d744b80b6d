#pragma once

#include <zeph/types.h>

#include <QObject>
#include <QVector>

// Downloads a cloud file for a share window, its parent. Each start() ends in one call of the
// parent's slot_downLoadFileFinished(bool ok, const QString &pathOrMessage).
class KNuvShareDownLoader : public QObject
{
    Q_OBJECT

public:
    explicit KNuvShareDownLoader(QObject *parent);

    // Replaces a download that has not been reported yet. Does nothing without the host's proxy.
    void start(const QString &fileId, const QString &groupId);

private slots:
    void onDownLoadCloudFile(bool ok, const QString &replyId,
                             const DownloadCloudFileResult &result);
    void onRecentFileStateChanged(const QVector<nuv::zeph::CloudItem> &items);

private:
    void reportDownloaded(const nuv::zeph::CloudItem &item);
    void reportFailed(const nuv::zeph::CloudItem &item);
    void report(bool ok, const QString &pathOrMessage);

    // Empty once reported.
    QString m_requestId;
    QString m_fileId;
    QString m_localPath;
};
