#pragma once

#include "jsrouter/widget/router_web_view.h"

#include <QPointer>

#include <optional>

class KLiteButton;

namespace JsEnvirionment {

class KJsRouterWebViewMgr;

// A rectangle of that size in the middle of `area`.
QRect centredIn(const QRect &area, const QSize &size);

// The frameless window in which the router shows a page. With the oversized canvas the window is
// larger than the page area, and a mask hides the rest.
class KJsRouterWebWidget : public KJsRouterWebView
{
    Q_OBJECT

public:
    static constexpr Qt::WindowFlags defaultFlags = Qt::Dialog | Qt::FramelessWindowHint;

    // The manager may be null, or go before the widget does.
    KJsRouterWebWidget(QWidget *parent, KJsRouterWebViewMgr *manager);

    // The page area in pixels. Changing it keeps the window's centre.
    void setContentSize(const QSize &size);
    QSize contentSize() const { return m_contentSize; }
    // What the page is told: the size that was asked for, not scaled.
    void setWebWidgetSize(const QSize &size) { m_webWidgetSize = size; }
    QSize webWidgetSize() const { return m_webWidgetSize; }
    void setWebWidgetId(const QString &id) { m_id = id; }
    QString getWebWidgetId() const { return m_id; }
    void setStartupUrl(const QString &url) { m_startupUrl = url; }
    void setShowCloseButton(bool show) { m_showCloseButton = show; }

    // Going from hidden to shown loads the startup URL anew.
    void setVisible(bool visible) override;

signals:
    void sig_webViewSizeChanged();

protected:
    void initUi() override;
    QString defaultUrl() const override { return m_startupUrl; }
    KxWebViewContainer *createWebViewContainer() override;
    KWebViewAsynJSObject *createJsObject(const QString &name) override;

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void slot_closeBtnClicked();
    void slot_keyboardEvent(int type, int key);
    void slot_dragHeightChanged(int height);

    void initStatusWidgets();
    void initCloseButton();
    void updateCloseBtnStatus();
    void adjustCloseBtn();
    void updateMask();
    void updateDragArea();
    void loadDefaultPage();
    QRect pageArea() const;

    QPointer<KJsRouterWebViewMgr> m_manager;
    QString m_id;
    QString m_startupUrl;
    QSize m_contentSize{0, 0};
    QSize m_webWidgetSize;
    KLiteButton *m_closeButton = nullptr;
    bool m_showCloseButton = true;
    // Negative for the whole window.
    int m_dragHeight = -1;
    std::optional<QPoint> m_dragOffset;
};

} // namespace JsEnvirionment
