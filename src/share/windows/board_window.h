#pragma once

#include "share/windows/window_core.h"
#include "widgetservice/widget_base.h"

#include <ozmlite/widgets/content_board_dlg.h>

#include <QTimer>

// The frame of the two newer share windows: a board that takes the size of its page, and that the
// suite may prepare unseen, as a dot.
class KShareBoardWindow : public KNuvCloudWidgetBase<KContentBoardDlg>, public ShareWindowCore
{
    Q_OBJECT
    Q_PROPERTY(QSize pageContentSize READ contentSize WRITE setPageContentSize)

public:
    static constexpr QSize dotSize{1, 1};

    using ShareWindowCore::adjustPosition;
    QRect contentWindowRect(const QRect &rect) const override;
    void setPageContentSize(const QSize &wanted) override;
    void fitCurrentPage() override;
    void showPageBelow(KNuvSharePageBase *page) override;

protected:
    KShareBoardWindow(ShareGeneration generation, QWidget *parent, const QVariantMap &args);

    // Builds the frame for the request that has been loaded.
    void createBoard();
    virtual void slot_currentContentChanged(KNuvSharePageBase *page);
    void resizeToPage(const QSize &size);
    void centreOver(const QWidget *anchor);
    void resizeEvent(QResizeEvent *event) override;

    // The window closes by itself unless another request follows.
    void becomeDot();
    void becomeVisible();
    void startPreloadedShare(QJsonObject input);
    // False for a request for the open-share page, which each window starts in its own way.
    bool startOtherThanOpenShare();
    static void addOpenShareQuery(QJsonObject &arguments);

    QTimer m_closePreloadTimer;
};
