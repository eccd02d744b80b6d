#pragma once

#include "share/windows/jobs/job.h"

#include <QPointer>

class KCefViewWidget;

// Publishes the document as a template: uploads a local one, checks that a cloud one may be
// published, and opens the publishing page.
class ShareTemplateSharing : public ShareJob
{
    Q_OBJECT

public:
    // The page's window outlives the request, so its pointer is kept by the caller.
    ShareTemplateSharing(ShareWindowContext &window, QPointer<KCefViewWidget> &pageWindow);

    void shareDocumentTemplate();

    void abandon() override;

private slots:
    void slot_shareTemplateUploadFinished(const QString &result);
    void slot_getSecureFileInfoFinished(bool ok, const QString &requestId,
                                        const ZephIpcResult &result);
    void slot_getFileInfoShareTemplate(bool ok, const QString &requestId,
                                       const ZephIpcResult &result);

private:
    void uploadForShareTemplate(const QString &filePath);
    QJsonObject saveDialogParameters(const QString &connectName) const;
    void getSecureFileInfo(const QString &fileId, const QString &groupId);
    // False for a stale reply, and for a failure, of which the user has then been told.
    bool acceptReply(bool ok, const QString &requestId, int state);
    void openShareTemplatePage(const QString &fileId);

    QPointer<KCefViewWidget> &m_pageWindow;
    bool m_awaitsUpload = false;
};
