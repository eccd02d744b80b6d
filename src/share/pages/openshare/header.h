#pragma once

#include <QWidget>

class KLiteButton;
class KLiteLabel;
class QHBoxLayout;

// The top of the open-share page: a title bar, hidden at first, and the caption of the upper card.
// Outside sync-assist mode the caption has a badge with the state, and a settings button.
class OpenShareHeader : public QWidget
{
    Q_OBJECT

public:
    enum Badge { NoBadge, NotOpenBadge, OpenedBadge };

    OpenShareHeader(QWidget *parent, bool canConvert);

    KLiteLabel *cooperationLabel() const { return m_cooperationLabel; }

    void setAnalogPopupStyle(bool popup);
    void setBadge(Badge badge);
    bool showsOpenedBadge() const;
    void setSettingVisible(bool visible);
    void applySkin();

signals:
    void closeClicked();
    void settingClicked();

private:
    QWidget *createTitleBar();
    QWidget *createConvertTip();
    void addStatus(QHBoxLayout *row);

    QWidget *m_titleBar = nullptr;
    KLiteLabel *m_titleLabel = nullptr;
    KLiteLabel *m_cooperationLabel = nullptr;
    KLiteLabel *m_notOpenBadge = nullptr;
    KLiteLabel *m_openedBadge = nullptr;
    KLiteButton *m_settingButton = nullptr;
};
