#pragma once

#include "share/webpages/panel_reports.h"
#include "share/webpages/preload_container_library.h"
#include "share/webpages/web_page.h"

// The share panel of a company account: the user centre's share page for the file in "fileInfo".
class KNuvShareCompanyShareWidget : public KNuvShareWebPage
{
    Q_OBJECT

public:
    explicit KNuvShareCompanyShareWidget(const QString &name, QWidget *parent = nullptr);
    ~KNuvShareCompanyShareWidget() override;

    void reload() override;
    void resetSkeletonTheme() override;

    void fileInfoChanged(const QJsonObject &fileInfo) override;
    void toastChanged(const QJsonObject &toast) override;
    void windowStyleChanged(const QJsonObject &style) override;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

    void init() override;
    QSize getDefaultSize() const override;
    KNuvShareWebPageJsApi *createJsApi() override;
    QWidget *mainWebWidget() const override;
    void slot_loadNotifyTimeout() override;
    void slot_webSizeRequest(int width, int height) override;

    // For company pages of another kind: the whole content around a container of the page's own,
    // with the plain loading content, and the pieces of an address.
    void initPlainContent();
    QString fileIdFrom(const QJsonObject &fileInfo) const;
    static QString companyFileUrl(const QString &fileId, const QString &pageName);

private:
    void createCompanyContents(bool withSkeleton);
    void attachCompanyContainer();
    QString buildCompanyShareUrl() const;
    bool isHeightOverflow() const;

    void slot_webLoadFinished();
    void slot_message(const QString &text, const QString &type);
    void slot_shareCancelled();

    PreloadContainerLibrary m_preloadLibrary;
    PanelReports m_reports;
    QString m_fileId;
    bool m_webLoaded = false;
    bool m_analogPopupStyle = false;
};

// The kinds of export that the company panel offers.
QStringList readCompanySharePanelExportList();
