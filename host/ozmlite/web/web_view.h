#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QWebEngineView;

namespace ozmlite {
class PageBridge;
class WebPage;
} // namespace ozmlite

// The widget of a KxWebViewContainer. It is empty until the container creates the browser.
class KxWebView : public QWidget
{
    Q_OBJECT

public:
    // Whether script may use the clipboard, and whether the page takes keys and clicks. Both are on
    // at first.
    void setClipboardEnabled(bool enabled);
    void setInputEnabled(bool enabled);

    ozmlite::PageBridge *bridge() const { return m_bridge; }
    // Null until the browser is created.
    ozmlite::WebPage *page() const;

signals:
    void browserCreated();
    // The render process could not be started, or gave up by itself.
    void browserException(qint32 exitCode);
    void loadError(bool isMainFrame, qint64 frameId, const QString &url, const QString &errorText,
                   int errorCode);
    // The title of the page that is shown.
    void titleChanged(const QString &title);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class KxWebViewContainer;

    explicit KxWebView(QWidget *parent);
    ~KxWebView() override;

    void createEngine();
    void destroyEngine();
    void applySettings();
    void followDrag(const QMouseEvent &event);

    Q_SIGNAL void keyPressed(int windowsKeyCode, int modifiers);

    ozmlite::PageBridge *m_bridge;
    QPointer<QWebEngineView> m_engine;
    bool m_clipboardEnabled = true;
    bool m_scrollBarsShown = true;
    bool m_dragEnabled = false;
    QRegion m_dragArea;
    // From the window's corner to the pointer, while the button is down in the drag area.
    std::optional<QPoint> m_dragOffset;
};

using IKxWebView = KxWebView;
