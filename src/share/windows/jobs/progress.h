#pragma once

#include "share/windows/jobs/job.h"
#include "share/windows/jobs/service_watch.h"

#include <QPointer>
#include <QTimer>

class KNuvShareProgressWidget;

// The window that shows a transfer's progress beside the share dialog.
class ShareProgress : public ShareJob
{
    Q_OBJECT

public:
    explicit ShareProgress(ShareWindowContext &window);

    // An empty text keeps the title. A delay below 1 shows the page at once.
    void showProgressPage(const QString &text, int delayMs);
    // Also calls off a delayed showing.
    void closeProgressPage();
    // The newest window then polls the task `data`["cacheItemId"].
    void startDownloadProgress(const QJsonObject &data);
    // Back from the failure to the running download.
    void resumeDownloadProgress();
    // Closes the page and says that the download failed.
    void showDownloadFailure();

    // Null when there is none.
    KNuvShareProgressWidget *page() const;
    // Whether the page is up for a download that has not ended in success, also while it offers
    // to retry a failed one.
    bool showsDownload() const;

    void abandon() override;

signals:
    void canceled();
    void taskSucceeded();

private:
    void createPage();
    // The page's own dialog, if it has one.
    QWidget *pageDialog() const;
    void slot_timeoutToShowProgress();
    void slot_fileProgressWidgetClose();
    void slot_fileProcessFailed(int kind);
    void endForLostService();

    QPointer<KNuvShareProgressWidget> m_page;
    QTimer m_showTimer;
    ServiceWatch m_serviceWatch;
    QString m_cacheItemId;
    bool m_showsDownload = false;
};
