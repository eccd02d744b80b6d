#pragma once

#include <QWidget>

class KLiteButton;

// A greyed preview of what sharing will offer: the link's permission, the link, and the ways to
// pass it on. None of it acts; a click only earns a tip. Once the document is shared, it shows its
// link's permission and the link itself.
class OpenShareLinkDetails : public QWidget
{
    Q_OBJECT

public:
    // A company account has no permission row, and other ways.
    OpenShareLinkDetails(QWidget *parent, bool companyAccount);

    // Device-independent.
    int blockHeight() const { return m_blockHeight; }
    void setPermissionText(const QString &text);
    // The placeholder when empty. A long link is shortened, and then given whole as a tip.
    void setLink(const QString &url);

signals:
    // With the name under which the control is reported, if it has one.
    void clicked(const QString &operation);

private:
    KLiteButton *createPermissionRow();
    KLiteButton *createLinkRow();
    KLiteButton *createShareWayRow(bool companyAccount);
    void addRow(KLiteButton *row, int height);
    void makeInactive(KLiteButton *button, const QString &operation);

    KLiteButton *m_permissionRow = nullptr;
    KLiteButton *m_linkRow = nullptr;
    KLiteButton *m_copyButton = nullptr;
    KLiteButton *m_dropdown = nullptr;
    int m_blockHeight = 0;
};
