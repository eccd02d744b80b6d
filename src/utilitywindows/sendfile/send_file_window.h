#pragma once

#include "core/widgets/toast_types.h"
#include "utilitywindows/sendfile/send_file_data_info.h"
#include "widgetservice/widget_base.h"

#include <ozmlite/widgets/lite_content_dlg.h>
#include <zeph/types.h>

#include <QTimer>

class KDragFileButton;
class ScreenFitArea;
class SendFileButtonList;
class SendFileDocument;

// Hands one document on: the user drags it out, copies it, reveals it or has it proofread. The
// widget service gives it the document in a request's extension map, and hears of its closing. A
// share window builds it with empty arguments and calls updateFileInfo() instead.
class KSendFileWindow : public KNuvCloudWidgetBase<KLiteContentDlg>
{
    Q_OBJECT

public:
    KSendFileWindow(QWidget *parent, const QVariantMap &args);
    ~KSendFileWindow() override;

    // Whatever is still under way for the previous document is dropped.
    void updateFileInfo(const SendFileDataInfo &info);
    // The share panel's load time, which windows of the widget service then report.
    static void setShareAllTime(qint64 milliseconds);

public slots:
    void onCloseButtonClicked() override;

protected:
    void init() override;
    void handleWidgerPropertyChanged(const WidgetProperty &oldProperty,
                                     const WidgetProperty &newProperty) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;

private:
    struct EventRecord
    {
        QString action;
        QString operation;
        QJsonObject extra = {};
    };

    void initUi();
    // The window as wide as it wants to be, or as its screen has room for.
    void fitToScreen();
    void followSkin();
    void centreOnParent();
    void startFocusAttempts();
    void attemptFocus();

    void slot_onCopyFile();
    void slot_sentToWechatButtonClicked();
    void slot_onOpenFileLocation();
    void slot_onProfread();
    void slot_readyToDragFile();
    void slot_dragFinished();
    void slot_loginStatusChanged();

    bool copyFile(const QString &successText);
    void openFileLocation();
    void openCloudLocation(bool ok, const GetCloudFileInfoResult &file);

    QString filePath() const;
    QJsonObject configIdExtra() const;
    void reportEvent(const EventRecord &record);
    void showToast(ToastType type, const QString &text, const QPoint &offset = {});

    std::unique_ptr<SendFileDocument> m_document;
    KDragFileButton *m_dragButton = nullptr;
    SendFileButtonList *m_buttonList = nullptr;
    ScreenFitArea *m_contentArea = nullptr;
    QTimer m_focusTimer;
    int m_focusAttempts = 0;
    // The configuration module that decided about the copy-to-WeChat button.
    qint64 m_quorrelConfigId = 0;
    bool m_showReported = false;
};
