#pragma once

#include "share/procedures/procedure_base.h"

#include <QSize>

// Opens a link for a local document that the sync service has already uploaded. For any other it
// succeeds all the same, with a toast that asks for patience or with the next action
// "Action_Upload".
class KNuvShareMakeShareUpload : public KNuvShareProcedureBase
{
    Q_OBJECT

public:
    explicit KNuvShareMakeShareUpload(QObject *parent = nullptr);

protected:
    bool checkParam() override;
    void doProcedure() override;

private slots:
    void slot_getFileStateResult(bool ok, const QString &requestId,
                                 const GetFileStateExResult &result);
    void slot_operationShareLinkV5(bool ok, const QString &requestId, const ZephIpcResult &result);
    // Fits KNuvShareUploader::sigFileUploadFinished.
    void slot_fileUploadFinished(const QJsonObject &fileInfo, const QSize &size);

private:
    void sendOperationShareLinkRequest();
    void finishWithoutCloudFile();

    QString m_fileId;
    QString m_localPath;
    bool m_autoUpload = false;
};
