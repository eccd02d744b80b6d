#pragma once

#include <zeph/types.h>

#include <QJsonObject>
#include <QPointer>

class KNuvShareDownLoadCloudFile;
class KNuvShareProgressWidget;
class QWidget;
struct SendFileDataInfo;

// Has the sync service fetch the send-file window's document, with a progress page over the window.
// Destroying it closes the page and leaves the transfer to the service.
class SendFileDownload : public QObject
{
    Q_OBJECT

public:
    // `fileJson`, the document's record for usage events, gains the ids of each transfer.
    SendFileDownload(QJsonObject &fileJson, QWidget *window);
    ~SendFileDownload() override;

    void start(const SendFileDataInfo &file);
    void closeProgressWidget();

signals:
    // The service had the file already.
    void cached(const QString &cachePath);
    void transferred(const QString &taskCacheFilePath);
    void failed(const QString &text);

private slots:
    void slot_getTaskState(bool ok, const QString &requestId, const ZephIpcResult &result);

private:
    // Ended: the user has been told how the download ended, and nothing more is said of it.
    enum class Stage { Idle, Transferring, Cancelled, AskingForFolder, Ended };

    void slot_startDownload(const QString &fileId, const QString &requestId,
                            const QString &syncTaskId, const QString &cacheItemId);
    void slot_downloaded(const QString &cachePath, const QString &fileId);
    void slot_afterDownLoad(int errorCode);
    void slot_syncAssistantTaskSuccess();
    void slot_fileProcessCanceled();
    void slot_fileProcessFailed();
    void endWithError(int errorCode);

    void startDownloadProgress();
    void showProgressWidget(const QString &title);
    void report(const QString &panelStatus) const;

    QJsonObject &m_fileJson;
    QWidget *m_window;
    KNuvShareDownLoadCloudFile *m_downloader;
    QPointer<KNuvShareProgressWidget> m_progressWidget;
    QString m_fileName;
    QString m_downloadTaskId;
    Stage m_stage = Stage::Idle;
};
