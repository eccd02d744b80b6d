#pragma once

#include <QPointer>
#include <QTimer>

class KLitePopupWidget;

// The two tips of the open-share page. Neither takes the activation from its window.
class OpenShareTips : public QObject
{
    Q_OBJECT

public:
    explicit OpenShareTips(QWidget *page);

    // Points at the switch for three seconds from the last call.
    void showSwitchTip(QWidget *shareSwitch);

    static bool wasCopyLinkTipShown();
    // False when the anchor cannot be seen.
    bool showCopyLinkTip(QWidget *anchor);
    bool isCopyLinkTipShowing() const;

signals:
    // The tip has closed; the operation names the button.
    void copyLinkTipDismissed(const QString &operation);
    void startNowClicked();

private slots:
    void slot_SwitchTipTimeOut();
    void slot_copyLinkTipCloseBtnClicked();
    void slot_iKnowBtnClicked();

private:
    KLitePopupWidget *createTip(Qt::WindowFlags flags, const char *themePart);
    void createSwitchTip();
    void createCopyLinkTip();

    QWidget *m_page;
    QPointer<KLitePopupWidget> m_switchTip;
    QPointer<KLitePopupWidget> m_copyLinkTip;
    QTimer m_switchTipTimer;
};
