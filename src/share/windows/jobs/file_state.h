#pragma once

#include "share/windows/jobs/job.h"

// Finds out where a copy of the cloud document lies on this computer (in a sync folder, in the
// service's cache, or nowhere) and starts the workflow that sends it from there. What one reply
// learns for a later one is kept in the share arguments.
class ShareFileState : public ShareJob
{
    Q_OBJECT

public:
    enum class RequestType { CloudFile = 1, RoamingFile = 2 };

    using ShareJob::ShareJob;

    // Starts the search for a new send.
    void getCloudFileTargetPath();
    // The same once the service has downloaded the document. A search that still finds no usable
    // copy then fails, where otherwise it would have the document downloaded again, and again.
    void findDownloadedFile();
    void queryFileOnNUVCloudDisk(const QString &filePath);
    void getFileStatus2022(RequestType type, const QString &filePath);

signals:
    void downloadLeftNoFile();

private slots:
    void slot_getCloudFileTargetPath(bool ok, const QString &requestId,
                                     const ZephIpcResult &result);
    void slot_queryCloudFileIsOpenInComponent(bool ok, const QString &requestId,
                                              const ZephIpcResult &result);
    void slot_queryFileOnNUVCloudDisk(bool ok, const QString &requestId,
                                      const ZephIpcResult &result);
    void slot_getFileStateResult2022(bool ok, const QString &requestId,
                                     const GetFileStatusResult2022 &result);
    void slot_getRoamingFileStateResult2022(bool ok, const QString &requestId,
                                            const GetFileStatusResult2022 &result);

private:
    // False for a stale reply, and for a failed one, which ends the search.
    bool acceptReply(const QString &requestId, bool succeeded);
    void queryCloudFileIsOpenInComponent(const QString &filePath);
    // False when the service has not said yet whether the file is on the cloud disk.
    bool useRememberedDiskAnswer(const QString &filePath);
    void handelFileOnNUVCloudDisk(const QString &filePath, bool onCloudDisk);
    void sendFromSyncFolder(const QString &path, QJsonObject input = {});
    void sendFromCloud(ShareEnum::SourceFileType source, const QJsonObject &input = {});

    bool m_followsDownload = false;
};
