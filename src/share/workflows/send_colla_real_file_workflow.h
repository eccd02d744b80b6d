#pragma once

#include "share/common/downloads_copy.h"
#include "share/workflows/workflow_base.h"

#include <zeph/types.h>

// Finds or makes a local copy of a document, and hands it to the send-file window or shows it in
// the file manager. "action" is the SourceFileType; "followsDownload" true says that the window has
// just had the document downloaded, so that a send which would need another download fails. The
// ok flag of its outputs tells little: the hand-over and the closing of the page are emitted with
// false.
class KNuvShareSendCollaRealFileWorkFlow : public KNuvShareWorkFlowBase
{
    Q_OBJECT

public:
    explicit KNuvShareSendCollaRealFileWorkFlow(QObject *parent = nullptr);

protected:
    void doWorkFlow() override;

private slots:
    void slot_queryFileState(bool ok, const QString &requestId, const ZephIpcResult &result);

private:
    void doOpenLocalFileLocation(const QString &fileName, const QString &filePath,
                                 const QString &position);
    void doDownloadCloudFile();
    void doCopyCacheFileToDownLoadDir();
    void takeCopy(const QString &name, const KNuvShare::DownloadsCopy &copy);
    void doOpenCloudFileFromNUVCloudDisk();
    void queryFileState(const QStringList &fileIds);
    void openSendFileWindow(const QString &fileName, const QString &filePath);
    // Gives the send-file button back and says why the send failed.
    void failSend(const QString &text);

    void slot_sendFileFinished(bool ok, const QString &result);
};
