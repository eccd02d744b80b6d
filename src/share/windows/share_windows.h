/*
 * Puts a share dialog on top of the board window and replaces its handling of pages, size,
 * placement, requests and closing. The public overrides are what collaborators call through the
 * window context, while the protected ones react to Qt events and to new widget properties.
 */
#pragma once

#include "share/windows/board_window.h"
#include "share/windows/share_request.h"
#include "share/windows/window_placement.h"

// The newest share window. After it has closed it is usually kept for a while, hidden and with its
// web pages loaded, to serve the next request.
class KShareWindows : public KShareBoardWindow
{
    Q_OBJECT

public:
    KShareWindows(QWidget *parent, const QVariantMap &args);
    ~KShareWindows() override;

    void showPage(ShareEnum::PageType type, const QJsonObject &data) override;
    void refreshPage(const QJsonObject &data) override;
    void showPageBelow(KNuvSharePageBase *page) override;
    void setPageContentSize(const QSize &size) override;
    void fitCurrentPage() override;
    void adjustPosition(bool ignoreCorner) override;
    // ShareWindowCore answers with the dialog's own position; this window gives its own answer to
    // callers that place something by its corner.
    QPoint rightCornerPos() const override;
    void makeFailureSeen(const QJsonObject &out) override;
    bool isOnlyExecuteCollaboration() const override;

signals:
    void showPageChanged(const QString &pageKey);

protected:
    void delayInitUi() override;
    void handleWidgerPropertyChanged(const WidgetProperty &oldProperty,
                                     const WidgetProperty &newProperty) override;

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void startRequest(PreloadStatus status);
    void startPreloaded(ShareEnum::PageType type);
    void startDirectOpenShare(ShareEnum::PageType type);
    void handleStartWorkFlow();
    void ensureSharePermission();

    void preparePage(KNuvSharePageBase *page, bool isNew);
    void applyPageThemeClass(ShareEnum::PageType type);
    void resetPageSizeIfAsked(const QJsonObject &data);
    void slot_delayInit();
    void logGeometry(const char *function);

    WindowPlacement m_placement;
    // Held by value, so it ends with the window and cannot fire for a destroyed one.
    QTimer m_deleteTimer;
    QSize m_lastSize;
    // Since one window can serve several requests, a value set here outlives its request unless it
    // is reset.
    bool m_pageShowReported = false;
    // Whether the last request has had its result.
    bool m_closed = false;
};
