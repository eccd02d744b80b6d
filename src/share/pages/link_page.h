#pragma once

#include "share/pages/page_base.h"

class KLiteButton;
class KLiteIconWidget;
class KLiteLabel;
class KNuvShareBorderWidget;
class QHBoxLayout;
class QVBoxLayout;

// What the no-share, receive and personal pages have in common. From the top: the file's title, a
// body with a text, the link box and the row of applications, and the send-file button.
class KNuvShareLinkPage : public KNuvSharePageBase
{
    Q_OBJECT

public:
    void onPageShow() override;

    void fileInfoChanged(const QJsonObject &fileInfo) override;
    void shareButtonChanged(const QJsonObject &shareButton) override;
    // The row is filled once.
    void moreShareChanged(const QJsonObject &moreShare) override;
    // Whether the button is offered is not up to the data.
    void sendFileChanged(const QJsonObject &sendFile) override;
    void sourceChanged(const QJsonObject &source) override;

protected slots:
    virtual void slot_shareClicked() = 0;
    virtual void slot_applicationClicked();
    virtual void slot_sendFileClicked();

protected:
    KNuvShareLinkPage(const QString &name, QWidget *parent, ShareEnum::PageAction shareAction);

    virtual QString reportType() const = 0;
    virtual QString sendFileReportType() const { return reportType(); }
    virtual QJsonObject applicationClickData() const = 0;

    // Holds the text label and the link box. A page adds rows of its own to these.
    QWidget *body() const { return m_body; }
    QHBoxLayout *textRow() const { return m_textRow; }
    void insertAboveLinkBox(QWidget *row);

    KLiteLabel *textLabel() const { return m_textLabel; }
    KLiteButton *shareButton() const { return m_shareButton; }
    const QList<KLiteButton *> &applicationButtons() const { return m_applications; }

    bool isTitleHidden() const;
    void setTitle(const QString &title);
    // An empty link changes nothing.
    void setLinkText(const QString &link);
    // The link box and the applications start out greyed.
    void setLinkLive();
    void setApplicationsLive(bool live);

    static bool isSendFileSettingOn();
    void setSendFileOffered(bool offered);
    void updateSendFileButton(const QJsonObject &sendFile);

    // Adds the title and the send-file button, where the page has them, to its bare height.
    QSize sizeFrom(int bareHeight) const;
    void reportClick(const QString &operation);

    // The share button's action and text, for the toast that offers to run it.
    QJsonObject shareButtonData() const;
    // What copying the link needs; empty before there is a "link".
    QJsonObject copyLinkData() const;
    // "fileInfo" with the share button's data and, if there is one, the link's.
    QJsonObject sharedFileData() const;

private:
    QWidget *createTitleRow();
    QWidget *createBody(ShareEnum::PageAction shareAction);
    QWidget *createLinkBox(ShareEnum::PageAction shareAction);
    QWidget *createSendFileArea();
    void updateButton(KLiteButton *button, const QJsonObject &data);

    QWidget *m_titleRow = nullptr;
    KLiteIconWidget *m_fileIcon = nullptr;
    KLiteLabel *m_fileNameLabel = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QHBoxLayout *m_textRow = nullptr;
    KLiteLabel *m_textLabel = nullptr;
    KNuvShareBorderWidget *m_linkBox = nullptr;
    KLiteLabel *m_linkLabel = nullptr;
    KLiteButton *m_shareButton = nullptr;
    QHBoxLayout *m_applicationRow = nullptr;
    QList<KLiteButton *> m_applications;
    QWidget *m_sendFileArea = nullptr;
    KLiteButton *m_sendFileButton = nullptr;
    bool m_applicationsLive = false;
    bool m_sendFileOffered = true;
};
