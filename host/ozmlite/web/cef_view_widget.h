#pragma once

#include <QWidget>

class KxWebViewContainer;

struct KWebviewParams
{
    QString url;
    QString pageName;
    bool enableDrag = false;
    bool enableJsApi = false;
    bool disableScrollBar = false;
    bool closeOnEscape = false;
};

// A window that is all web page. With the API enabled, the page has the host's own handlers.
class KCefViewWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Builds the view and starts the load. The other functions do nothing before it.
    void init(const KWebviewParams &params);
    void loadUrl(const QString &url);
    void addDragArea(const QRect &area);

protected:
    void moveEvent(QMoveEvent *event) override;

private:
    KxWebViewContainer *m_container = nullptr;
};
