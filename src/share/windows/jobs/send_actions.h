#pragma once

#include "share/windows/jobs/job.h"

#include <QPointer>
#include <QTimer>

class KSendFileWindow;
class ShareExports;
class ShareFileState;

// Hands the document or the user's choice to something outside the dialog: the caller, another
// device, the send-file window, the file manager or the page browser.
class ShareSendActions : public ShareJob
{
    Q_OBJECT

public:
    ShareSendActions(ShareWindowContext &window, ShareExports &exports, ShareFileState &fileState);

    // By `data`["clickType"]: exports, sends the file, or closes with `data` as the result.
    void setWidgetResult(const QJsonObject &data);
    void doSendFileToMyDevice(const QJsonObject &data);
    void doToSendPhysicalFilePage(const QJsonObject &data);
    void doOpenFilePath(const QJsonObject &data);
    void openSystemShare(const QJsonObject &data);
    void openInnerUrl(const QJsonObject &data);

    // The last two arguments are for its usage events.
    void openSendFileWindow(const QJsonObject &data, qint64 openCostMs, bool isFirstCreate);
    bool isSendFileWindowVisible() const;
    // Does nothing unless it is visible.
    void closeSendFileWindow();

    void abandon() override;

private:
    void findAndSendCloudFile();
    void sendCloudFileFromCache();
    void sendLocalFile(const QString &path);
    QVariantMap deviceTransfer(const QJsonObject &data) const;
    void showMissingFileToast();

    ShareExports &m_exports;
    ShareFileState &m_fileState;
    QPointer<KSendFileWindow> m_sendFileWindow;
    QTimer m_closeTimer;
};
