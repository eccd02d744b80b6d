#pragma once

#include "utilitywindows/approval/approval_toasts.h"
#include "widgetservice/widget_base.h"

#include <ozmlite/widgets/content_board_dlg.h>

#include <QTimer>

class KNuvDocumentApprovalPageJsApi;
class KNuvSharePageBase;
class KxWebViewContainer;
class QStackedWidget;

// Shows the cloud page through which the user restarts the collaboration on a document. For a
// company's document that page can switch the window to two company pages, which lead back to it.
class KDocumentApprovalWidget : public KNuvCloudWidgetBase<KContentBoardDlg>
{
    Q_OBJECT

public:
    // The keys, the zero in the first included, are the object names of the window and its pages.
    enum PageType {
        Page_0penCooperation,
        Page_CoopCollaborators,
        Page_CompanyShare,
        Page_CompanyCollaborators,
    };
    Q_ENUM(PageType)

    KDocumentApprovalWidget(QWidget *parent, const QVariantMap &args);

signals:
    void sig_notifyToWeb(const QString &event, const QString &json);

protected:
    void delayInitUi() override;
    void handleWidgerPropertyChanged(const WidgetProperty &oldProperty,
                                     const WidgetProperty &newProperty) override;
    void resizeEvent(QResizeEvent *event) override;

    virtual KNuvDocumentApprovalPageJsApi *createJsApi(QObject *parent,
                                                       KxWebViewContainer *container);

private slots:
    void slot_retry();
    void slot_pageJump(const QString &name, const QJsonObject &data);
    void slot_webSizeRequest(int width, int height);
    void slot_pageNotify();
    void slot_showCallBackAdd();
    void slot_browserCreated();
    void slot_loadFinished(bool ok);
    void slot_loadFinishedWithCode(const QUrl &url, int code);
    void slot_pageAction(const QJsonObject &message);

private:
    // Returns whether they differ from those read before.
    bool readWidgetArgs();
    void initPages();
    void initWebView();
    QWidget *addPage(QWidget *content, const QMargins &margins);
    void showErrorPage();
    void reloadApprovalPage();
    void applyCookies();

    void switchPage(PageType type, const QJsonObject &data = {});
    void showApprovalPage(bool refresh);
    void showCompanyPage(const QJsonObject &data);
    void resizeContent(const QSize &size);

    QStackedWidget *m_stack = nullptr;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_errorPage = nullptr;
    QWidget *m_webHolder = nullptr;
    QMap<PageType, KNuvSharePageBase *> m_companyPages;
    KxWebViewContainer *m_container = nullptr;
    ApprovalToasts m_toasts{this};
    QTimer m_loadNotifyTimer;

    // "fileId", "fileName", "appId" and "postData"
    QMap<QString, QString> m_document;
    PageType m_current = Page_0penCooperation;
    PageType m_previous = Page_0penCooperation;
    QSize m_lastSize;
    bool m_pageHasNotified = false;
};
