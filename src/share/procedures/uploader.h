#pragma once

#include "share/procedures/upload_file_info.h"

#include <zeph/types.h>

#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

// Turns a local document into a cloud document: the sync service either uploads it while we poll,
// or shows its save dialog over `owner`. The uploader ends once, with sigFileUploadFinished or
// sig_closedWithoutUploadSuccess, and then deletes itself.
class KNuvShareUploader : public QObject
{
    Q_OBJECT

public:
    KNuvShareUploader(QObject *parent, QWidget *owner, const QJsonObject &fileInfo,
                      const QSize &size);

    // May be called again while the uploader exists.
    void start();

signals:
    // `fileInfo` is a ShareUploadFileInfo. A "fileId" above 0 means the document is in the cloud.
    void sigFileUploadFinished(const QJsonObject &fileInfo, const QSize &size);
    // For KZephUtil::notifySwitchToCloudDoc.
    void sig_notifyAppSwitchToCloudDoc(const QVariantMap &request);
    // `result` is the save dialog's answer, if it gave one.
    void sig_closedWithoutUploadSuccess(const QJsonObject &result = QJsonObject());

private slots:
    void onUploadLocalFileFinished(const QString &result);
    void onGetRoamingFileStateEx(bool ok, const QString &requestId, const ZephIpcResult &result);
    void onGetFileInfo(bool ok, const QString &requestId, const GetCloudFileInfoResult &result);
    void slot_uploadRoamingFile(bool ok, const QString &requestId, const ZephIpcResult &result);
    void slot_uploadCloudFile(bool ok, const QString &requestId, const KRpcResponse &result);
    void slot_getFileStatusTimeout();
    void slot_getFileStatusOverTimeout();
    void slot_getFileStateResult(bool ok, const QString &requestId,
                                 const GetFileStateExResult &result);

private:
    enum class SaveDialogType { ExistingFile = 1, NewDocument = 3 };

    static bool isDocumentAppName(const QString &appName);
    static bool isManualUploadEnabled();

    void startUpload();
    void pollOrFinish(bool uploadStarted);
    void requestFileState();
    void requestRoamingFileState();
    void requestCloudFileInfo(const QString &fileId, const QString &groupId);
    // False when that was one too many, and the uploader has finished.
    bool takeFailure();

    void showSaveToCloudDlg(SaveDialogType type);
    QJsonObject saveDialogParameters(SaveDialogType type, const QString &connectName) const;
    void notifyAppSwitchToCloudDoc(const QString &filePath, const QString &fileId,
                                   const QString &cachePath);

    void stopWaiting();
    // True for the one caller that may emit the final signal.
    bool end();
    void finish();

    QSize m_size;
    ShareUploadFileInfo m_file;
    QPointer<QWidget> m_owner;
    QTimer m_pollTimer{this};
    // Restarted by each reply that tells of the upload under way.
    QTimer m_overTimeTimer{this};
    int m_failuresLeft = 5;
    bool m_hasEnded = false;
};
