#pragma once

#include "share/webpages/page_address.h"
#include "share/webpages/panel_reports.h"
#include "share/webpages/preload_container_library.h"
#include "share/webpages/preload_data.h"
#include "share/webpages/web_page_base.h"

class KWebShareLoadingSkeletonWidget;

// A page of the share dialog that starts loading one cloud page at once, hidden, and then serves a
// whole family of page types by pushing data into it. Give it its page data, web data and init data
// first, and call setWebPageType last.
class KNuvSharePreLoadWebPage : public KNuvShareWebPageBase
{
    Q_OBJECT

public:
    // `initData` is the window's argument object.
    KNuvSharePreLoadWebPage(const QString &name, WebType webType, bool showCollaborationWeb,
                            const QJsonObject &initData, QWidget *parent = nullptr);
    ~KNuvSharePreLoadWebPage() override;

    // Whether pages of that web type serve the page type.
    static bool serves(WebType webType, ShareEnum::PageType type);

    void setPageInitData(const QJsonObject &data);
    void setWebPageType(ShareEnum::PageType type);
    void refreshWebPage();
    void clearFileId();
    void setLoadingText(const QString &text);

    bool isMatchPage(const QString &pageName) const override;
    bool isAreaDragable() const override;
    void updatePageType(ShareEnum::PageType type) override;
    void resetSkeletonTheme() override;

    void fileInfoChanged(const QJsonObject &fileInfo) override;
    void linkChanged(const QJsonObject &link) override;
    void userAclChanged(const QJsonObject &userAcl) override;
    void secureFileChanged(const QJsonObject &data) override;
    void windowStyleChanged(const QJsonObject &style) override;

signals:
    void sig_notifyToWeb(const QString &event, const QString &json);
    void sig_pageNotify();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void slot_retry() override;
    void slot_loadNotifyTimeout() override;

private:
    void initUiWidget();
    KNuvShareWebPageJsApi *createJsApi();
    void addSupportedProtocol();

    void takePageType(ShareEnum::PageType type);
    void serveInSyncAssistMode(ShareEnum::PageType previousType, const QJsonObject &previousData);
    void doWebCallBack(bool refresh);
    void loadShareUrl();
    void setCookies();
    void showSkeleton();
    void updateDragArea(int width);
    bool isPopup() const;
    bool isMainPanel() const;
    QString usageType() const;

    void slot_browserCreated();
    void slot_loadUrlAfterBrowserCreated();
    void slot_loadStart();
    void slot_loadFinished(bool ok);
    void slot_loadFinishedWithCode(const QUrl &url, int httpCode);
    void slot_loadError(const QString &url, const QString &errorText, int errorCode);

    void slot_showCallBackAdd();
    void slot_pageNotify(const QVariantMap &notice);
    void slot_pageJump(const QString &nextPage, const QJsonObject &options);
    void slot_webSizeRequest(int width, int height);
    void slot_pageTabSwitch(const QString &tab);
    void slot_openOnlinePage();
    void slot_updateShareStatus(const QString &fileId, bool shared);

    const WebType m_webType;
    const bool m_showCollaborationWeb;
    PreloadContainerLibrary m_preloadLibrary;
    PanelReports m_reports;
    KWebShareLoadingSkeletonWidget *m_skeleton = nullptr;

    ShareEnum::PageType m_servedType = ShareEnum::Page_RefreshOnly;
    QJsonObject m_initData;
    PreloadSubject m_subject;
    QJsonObject m_preloadData;
    bool m_canDownload = true;
    bool m_secureFile = false;
    bool m_analogPopupStyle = false;

    bool m_blank = true;
    bool m_kshareUrlLoaded = false;
    bool m_showCallbackAdded = false;
    bool m_pageNotified = false;
};
