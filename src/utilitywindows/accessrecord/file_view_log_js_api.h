#pragma once

#include "core/web_js_api.h"

// The shared file whose visitors the access-record window shows.
struct FileViewLogArgs
{
    static FileViewLogArgs fromJson(const QJsonObject &args);

    QString fileId;
    QString groupId;
    QString fileName;
    QString filePath;
    bool isShareFile = false;
    int linkPermission = 0;
    quint64 linkCreateTime = 0;
    quint64 linkExpireTime = 0;
};

// The "clientAPI" of the access-record page.
class KNuvCloudFileViewLogJsApi : public KNuvCloudWebJsApi
{
    Q_OBJECT

public:
    using KNuvCloudWebJsApi::KNuvCloudWebJsApi;

    const FileViewLogArgs &fileData() const { return m_file; }
    void setFileData(const FileViewLogArgs &file) { m_file = file; }

    Q_INVOKABLE void getFileData(KxWebViewJSContext &context);
    Q_INVOKABLE void shareFile(KxWebViewJSContext &context);
    Q_INVOKABLE void cancelShareFile(KxWebViewJSContext &context);
    Q_INVOKABLE void getEnableCorpVipUpgrade(KxWebViewJSContext &context);
    Q_INVOKABLE void getShareVisitGt3AccessRecord(KxWebViewJSContext &context);

signals:
    void sig_shareFile();
    void sig_cancelShareFile();

private:
    FileViewLogArgs m_file;
};
