#pragma once

#include "share/windows/jobs/job.h"
#include "share/windows/jobs/service_watch.h"

#include <QPointer>

#include <optional>

class KNuvShareDownLoader;

// Exports the document as images or as a PDF: in its application, with a tool on a local copy that
// may have to be fetched first, or on a page of the cloud.
class ShareExports : public ShareJob
{
    Q_OBJECT

public:
    explicit ShareExports(ShareWindowContext &window);

    static bool isExportClick(const QString &clickType);
    void startExport(const QJsonObject &data, const QString &clickType);

    void abandon() override;

private slots:
    void slot_ensureInitFilePath(bool ok, const QString &requestId, const ZephIpcResult &result);
    void slot_downLoadFileFinished(bool ok, const QString &filePath);

private:
    void doExport(const QJsonObject &exportParam);
    // False also when the export has to wait for the application manager.
    bool doLocalExport(const QJsonObject &exportParam);
    void runPendingExport();
    bool runApp(const QJsonObject &exportParam);
    void closeAfterExport(const QJsonObject &exportParam);

    void ensureInitFilePath();
    void exportLocalCopy(const QString &filePath);
    void giveUpLocalCopy(const char *reason);
    void setExportPureImgPdfBtnWaiting(bool waiting);

    QPointer<KNuvShareDownLoader> m_downloader;
    ServiceWatch m_serviceWatch;
    std::optional<QJsonObject> m_pendingExport;
};
