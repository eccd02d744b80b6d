/*
 * Declares the page for a document without a link, which fills the common link page from its own
 * data and uses event handlers of the page and its body to open and close the guide.
 */
#pragma once

#include "share/pages/link_page.h"

class KNuvShareGuideWidget;

// The page of a document that has no link yet. For a user who has never shared anything, a guide
// pops up beside it.
class KNuvShareNoShareWidget : public KNuvShareLinkPage
{
    Q_OBJECT

public:
    KNuvShareNoShareWidget(const QString &name, QWidget *parent);

    QSize pageSize() const override;

    void textChanged(const QJsonObject &text) override;
    void fileInfoChanged(const QJsonObject &fileInfo) override;
    void linkChanged(const QJsonObject &link) override;
    void sendFileChanged(const QJsonObject &sendFile) override;

protected slots:
    void slot_shareClicked() override;
    void slot_applicationClicked() override;
    void slot_sendFileClicked() override;

protected:
    QString reportType() const override { return "create"; }
    QJsonObject applicationClickData() const override { return shareButtonData(); }
    void handleLinkToastAction(const QString &action, const QJsonObject &data) override;

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void slot_noReminderClicked();
    void slot_shareGuideRegChanged();

private:
    void createGuide();
    void showGuide();
    // Whether it was showing.
    bool closeGuide();
    void reportGuideClick(const QString &clickOn) const;

    // Empty until the guide is first enabled, so users test it before use.
    QPointer<KNuvShareGuideWidget> m_guide;
    QString m_fileName;
    QString m_appType;
    // Permission for the guide to pop up, not a sign that it is showing. It is cleared whenever
    // the page hides.
    bool m_guideEnabled = false;
    // Lets the click reports tell users who saw the guide from the rest.
    bool m_guideWasShown = false;
};
