#pragma once

#include "jsrouter/transfer/download_poll.h"
#include "jsrouter/transfer/upload_poll.h"

#include <ozmlite/web/js_api_handler.h>

#include <QPointer>

#include <optional>

class KWebViewAsynJSObject;

namespace JsEnvirionment {

// "corvane.transfer": a trusted page's downloads and uploads. Most methods have a twin under a
// second name. Progress goes to the two listeners.
class KJsRouterApiTransferHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    explicit KJsRouterApiTransferHandler(KWebViewAsynJSObject *pageObject);

public slots:
    void downloadFile(KxWebViewJSContext &context);
    void callFileDownload(KxWebViewJSContext &context) { downloadFile(context); }
    void exportFiles(KxWebViewJSContext &context);
    void fileDownloadListener(KxWebViewJSContext &context);

    void uploadLocalFile(KxWebViewJSContext &context);
    void uploadFileDrag(KxWebViewJSContext &context);
    void selectAndUploadFile(KxWebViewJSContext &context);
    void callFileUploader(KxWebViewJSContext &context) { selectAndUploadFile(context); }
    void cancelUploadFile(KxWebViewJSContext &context);
    void cancelUploadTask(KxWebViewJSContext &context) { cancelUploadFile(context); }
    void fileUploadListener(KxWebViewJSContext &context);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Selection { DownloadFolder, UploadFiles, UploadFolders };

    struct CloudFolder
    {
        QString groupId;
        QString parentId;
    };

    static CloudFolder targetOf(const KxWebViewJSContext &context);
    bool admit(KxWebViewJSContext &context, const char *method) const;
    void notifyPage(const QString &callback, const QString &json);
    // A widget that closes may be kept, page object and all, for the next request: what it
    // followed then has nobody to hear of it, and must not keep the next page's polls going.
    void watchPageWindow();
    void startUploadPoll();

    // Empty when the user chose nothing. No value when this object was destroyed meanwhile.
    std::optional<QStringList> choose(Selection selection);
    // Empty in either case.
    QString getDownloadFolderPath();
    QString lastDirectory();

    void downloadDir(const QString &groupId, const QStringList &dirIds, const QString &folder);
    void uploadPaths(KxWebViewJSContext &context, const QString &invalidArgumentsText);
    void selectAndUploadFolders(const CloudFolder &target);
    void batchUploadFileListToAnyExistedPath(const QStringList &files, const CloudFolder &target,
                                             const QString &fileId);
    void folderUpload(const QString &folderPath, const CloudFolder &target);

    KWebViewAsynJSObject *const m_pageObject;
    QString m_uploadCallback;
    QString m_downloadCallback;
    QString m_lastDirectory;
    UploadPoll m_uploads;
    DownloadPoll m_downloads;
    QPointer<QWidget> m_pageWindow;
};

} // namespace JsEnvirionment
