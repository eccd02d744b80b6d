#pragma once

#include "utilitywindows/frameless_window.h"

#include <QTimer>

class FileViewLogErrorPage;
class FileViewLogTitleBar;
class KNuvCloudFileViewLogJsApi;
class KxWebViewContainer;
class QStackedLayout;

// Shows the cloud page that lists who has opened a shared file. From there the user can ask for the
// file's share dialog, or stop sharing it.
class KNuvCloudWidget_FileViewLogWidget : public FramelessWindow
{
    Q_OBJECT

public:
    KNuvCloudWidget_FileViewLogWidget(QWidget *parent, const QVariantMap &args);

protected:
    void delayInitUi() override;
    void paintEvent(QPaintEvent *event) override;
    void slot_skinChanged() override;
    void closeAtSignOut() override { slot_closeBtnClicked(); }

private slots:
    void slot_startLoad();
    void slot_onLoadFinishedWithCode(const QUrl &url, int code);
    void slot_onWebViewAbnormalTerminate();
    void slot_closeBtnClicked();
    void slot_feedbackBtnClicked();
    void slot_shareFile();
    void slot_cancelShareFile();

private:
    void initWebView();
    void reload();
    // Only the first end of an attempt counts.
    void finishLoad(bool ok);
    void showErrorPage();

    FileViewLogTitleBar *m_titleBar = nullptr;
    QStackedLayout *m_content = nullptr;
    QWidget *m_loadingFrame = nullptr;
    FileViewLogErrorPage *m_errorPage = nullptr;
    KxWebViewContainer *m_container = nullptr;
    KNuvCloudFileViewLogJsApi *m_api = nullptr;

    QTimer m_loadTimer;
    int m_crashReloads = 0;
    bool m_loadEnded = false;
    bool m_browserCreateRequested = false;
};
