#pragma once

#include <QWidget>

class KLiteButton;
class KLiteContentLabel;
class KLiteLabel;
class KLiteProgressRing;
class KLiteSwitch;
class OpenShareLinkDetails;

// The upper card of the open-share page, and the note below it. The card holds the share row with
// its switch; in escape mode, a bar that stops collaboration; and in the redesign, the details.
class OpenShareLinkArea : public QWidget
{
    Q_OBJECT

public:
    explicit OpenShareLinkArea(QWidget *parent);

    KLiteButton *shareRow() const { return m_shareRow; }
    // The share row, or the escape bar where that stands in for it.
    QWidget *shownShareRow() const;
    KLiteSwitch *shareSwitch() const { return m_shareSwitch; }
    // Null outside the redesign.
    OpenShareLinkDetails *details() const { return m_details; }
    // What the details and the escape bar add to the page, in pixels.
    int extraHeight() const;

    void setSwitchText(const QString &text);
    void setSwitchesChecked(bool checked);
    void setEscapeBarShown(bool shown);
    void showContentNote();
    void showOnlineCount(int others);
    void hideLoadingRing();

    // While waiting, the share row shows a spinner in place of its switch.
    void setWaiting(bool waiting);
    // Turns the share row into the way back, and then the whole area. The escape bar, while it
    // shows, stands in for a share row that is not the way back.
    void offerWayBack();
    void showBackToCollaboration();

signals:
    void escapeClicked();

private:
    QWidget *createCard();
    KLiteButton *createShareRow(QWidget *card);
    QWidget *createEscapeBar(QWidget *card);
    void createNotes();
    void placeShareRow();

    KLiteButton *m_shareRow = nullptr;
    KLiteSwitch *m_shareSwitch = nullptr;
    KLiteContentLabel *m_onlineLabel = nullptr;
    KLiteProgressRing *m_loadingRing = nullptr;
    // The bar with its separator.
    QWidget *m_escapeBlock = nullptr;
    QWidget *m_escapeSeparator = nullptr;
    KLiteButton *m_escapeBar = nullptr;
    KLiteSwitch *m_escapeSwitch = nullptr;
    OpenShareLinkDetails *m_details = nullptr;
    KLiteLabel *m_contentLabel = nullptr;
    KLiteContentLabel *m_statusWarning = nullptr;
    bool m_offersWayBack = false;
};
