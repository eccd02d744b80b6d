/*
 * A link page that reacts to new text, file info, collaborators, link data and permissions through
 * the overrides it declares, and adds a collaborators button, a permission area and a settings
 * popup. The state of the link is kept in members, because the reporting and the click handlers
 * need it after the change has arrived.
 */
#pragma once

#include "share/pages/link_page.h"

// Only pointers to these classes are held here, so declaring them is enough; code that calls their
// members needs their headers.
class KNuvShareCollaboratorsButton;
class KPermissionPopupWidget;

// The page of a document that the user has shared by link: its collaborators, its permission and
// the ways to pass it on.
class KNuvSharePersonalShareWidget : public KNuvShareLinkPage
{
    Q_OBJECT

public:
    KNuvSharePersonalShareWidget(const QString &name, QWidget *parent);
    ~KNuvSharePersonalShareWidget() override;

    QSize pageSize() const override;

    void textChanged(const QJsonObject &text) override;
    void fileInfoChanged(const QJsonObject &fileInfo) override;
    void collaboratorsChanged(const QJsonObject &collaborators) override;
    void linkChanged(const QJsonObject &link) override;
    void permissionsChanged(const QJsonObject &permissions) override;

protected slots:
    void slot_shareClicked() override;

protected:
    // The name follows m_expired at the moment of the call, so reports made before and after a
    // link expires differ.
    QString reportType() const override { return m_expired ? "link_expired" : "share"; }
    QString sendFileReportType() const override { return "share"; }
    QJsonObject applicationClickData() const override;
    void handleLinkToastAction(const QString &action, const QJsonObject &data) override;

private slots:
    void slot_settingClicked();
    void slot_popupWidgetShow();
    void slot_popupWidgetHide();
    void slot_permissionBtnClicked();
    void slot_collaboratorsClicked();
    void slot_permissionChanged(const QString &permission, const QString &range,
                                const QString &status);

private:
    void createCollaboratorsButton();
    void createPermissionArea();
    void createPopup();
    void showPopup();

    // The widgets and the popup start out null.
    KNuvShareCollaboratorsButton *m_collaboratorsButton = nullptr;
    QWidget *m_permissionArea = nullptr;
    KLiteButton *m_permissionButton = nullptr;
    KLiteButton *m_settingButton = nullptr;
    KPermissionPopupWidget *m_popup = nullptr;
    QString m_linkStatus;
    bool m_expired = false;
};
