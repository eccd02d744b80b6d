/*
 * A board window with its own routing of requests, its own placement and its own reaction to a
 * change between web pages and other pages.
 */
#pragma once

#include "share/windows/board_window.h"

// The second share window: the same pages as the newest, fewer actions, and no life after closing.
class KShareWindows2023 : public KShareBoardWindow
{
    Q_OBJECT

public:
    KShareWindows2023(QWidget *parent, const QVariantMap &args);

    void showPage(ShareEnum::PageType type, const QJsonObject &data) override;
    void adjustPosition(bool ignoreCorner) override;
    // Makes adjustPosition() look for a centre anchor, which for real-name requests is the main
    // window given in shareArgs.
    void prepareForVerification() override { m_cornerPlacement = false; }

protected:
    void delayInitUi() override;
    void handleWidgerPropertyChanged(const WidgetProperty &oldProperty,
                                     const WidgetProperty &newProperty) override;
    void slot_currentContentChanged(KNuvSharePageBase *page) override;

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void handleStartWorkFlow();
    const QWidget *centreAnchor() const;
    void slot_delayInit();

    // Lets resizeEvent() ignore repeated events of the same size.
    QSize m_lastSize;
    // Once false it stays false for the rest of the window's life.
    bool m_cornerPlacement = true;
};
