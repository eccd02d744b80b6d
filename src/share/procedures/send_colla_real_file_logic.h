#pragma once

#include "share/procedures/procedure_base.h"

class KNuvShareDownLoadCloudFile;

// Gets a local copy of a cloud document. It ends with the path of a copy that is already there, or
// with the ids of the transfer that has been started, which the window then follows.
class KNuvShareSendCollaRealFileLogic : public KNuvShareProcedureBase
{
    Q_OBJECT

public:
    explicit KNuvShareSendCollaRealFileLogic(QObject *parent = nullptr);

    // What to tell the user about a code of KNuvShareDownLoadCloudFile::sig_afterDownload.
    static QString downloadErrorText(int code, const QString &fileName);

protected:
    bool checkParam() override;
    void doProcedure() override;

private slots:
    void slot_afterDownLoad(int code, bool flag = false, const QString &message = QString());
    void slot_startDownload(const QString &fileId, const QString &requestId,
                            const QString &syncTaskId, const QString &cacheItemId);
    void slot_downloaded(const QString &path, const QString &fileId);

private:
    void downloadCloudFile();
    void fail(const QString &error, const QString &toastText);

    QString m_fileId;
    QString m_groupId;
    QString m_fileName;
    KNuvShareDownLoadCloudFile *m_downloader = nullptr;
};
