#pragma once

#include <ozmlite/widgets/lite_widget.h>

class KLiteButton;

// The send-file window's actions, one to a row. Proofreading is hidden at first.
class SendFileButtonList : public KLiteWidget
{
    Q_OBJECT

public:
    SendFileButtonList(bool offersWeChat, QWidget *parent);

    void setProofreadingVisible(bool visible);

signals:
    void copyFileClicked();
    void copyToWeChatClicked();
    void openFileLocationClicked();
    void proofreadClicked();

private:
    KLiteButton *createRowButton(const QString &spyName, const QString &text, const QString &icon);
    QWidget *createCopyFileRow(KLiteButton *copyButton, bool offersWeChat);
    KLiteButton *createCopyStatusButton(QWidget *parent, const QString &iconName,
                                        const QString &toolTip);
    QWidget *createSeparator(int indent);

    KLiteButton *m_locationButton;
    QWidget *m_proofreadSeparator;
    KLiteButton *m_proofreadButton;
};
