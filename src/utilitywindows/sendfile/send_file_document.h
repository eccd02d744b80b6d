#pragma once

#include "share/common/downloads_copy.h"
#include "utilitywindows/sendfile/send_file_data_info.h"
#include "utilitywindows/sendfile/send_file_download.h"

#include <QHash>

#include <functional>

// The document of a send-file window, and the ways in which a cloud document gets a local file.
// The window makes a new one for each document, so that no late reply can reach the wrong one.
class SendFileDocument : public QObject
{
    Q_OBJECT

public:
    using FileInfoCallback = std::function<void(bool ok, const GetCloudFileInfoResult &file)>;

    SendFileDocument(const SendFileDataInfo &info, QWidget *window);

    const SendFileDataInfo &info() const { return m_info; }
    QJsonObject buildReportFileJson() const;

    // Announces the document as it is now. A file of the sync service that is not on the cloud
    // disk is then replaced with a copy in Downloads.
    void refreshFileState();
    // Finds the service's copy of the document, or has one downloaded.
    void queryFileState();
    // The reply first fills in size and path. The callback may destroy the document.
    void requestCloudFileInfo(const FileInfoCallback &callback = {});

    void closeProgressWidget() { m_download.closeProgressWidget(); }
    // A copy into Downloads is under way; the document has no file until it ends.
    bool isCopying() const { return m_copying; }
    // The document's file is on its way: the service is asked for it, or it downloads or is
    // copied. Nothing has failed yet.
    bool isAwaitingFile() const { return m_awaitingFile || m_copying; }

signals:
    void changed();
    void downloadFailed(const QString &text);

private slots:
    void slot_queryFileState(bool ok, const QString &requestId, const ZephIpcResult &result);
    void slot_queryFileOnNUVCloudDisk(bool ok, const QString &requestId,
                                      const ZephIpcResult &result);
    void slot_getCloudFileInfo(bool ok, const QString &requestId,
                               const GetCloudFileInfoResult &result);

private:
    void useFile(const QString &path);
    void queryFileOnNUVDisk();
    void takeCloudFileInfo(const GetCloudFileInfoResult &file);
    void takeCachedFile(const QString &cachePath);
    void downloadCopy();
    void doCopyCacheFileToDownLoadDir(const QString &cachePath);
    void takeCopy(const QString &cachePath, const KNuvShare::DownloadsCopy &copy);
    bool holdsOwnCopy() const;

    SendFileDataInfo m_info;
    // The document's record for the progress page and usage events.
    QJsonObject m_fileJson;
    SendFileDownload m_download;
    QString m_ownCopyPath;
    QString m_diskRequestId;
    bool m_copying = false;
    bool m_awaitingFile = false;
    QHash<QString, FileInfoCallback> m_fileInfoCallbacks;
};
