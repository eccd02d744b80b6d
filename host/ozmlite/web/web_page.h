#pragma once

#include <QWebEnginePage>

#include <functional>

namespace ozmlite {

// A page in the shared profile. It opens no window and starts no program itself, but reports what
// its script asks for. Script errors go to the log, a few in each interval.
class WebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit WebPage(QObject *parent);

    // Unlike url(), never the address of a load that has yet to replace the document.
    QUrl documentUrl() const;

    // Decides whether the document may go to an address of the browser's own protocols, whether it
    // goes there by itself or is sent; one that it refuses is not loaded.
    void setDocumentFilter(std::function<bool(const QUrl &)> filter)
    {
        m_documentFilter = std::move(filter);
    }

signals:
    // A new window, or an address of a protocol that the browser does not speak.
    void outsideRequested(const QUrl &url, bool isPopup);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int line, const QString &source) override;

private:
    // Set in the stand-in for a new window, which exists only to learn the window's address.
    WebPage *m_opener = nullptr;
    std::function<bool(const QUrl &)> m_documentFilter;
};

} // namespace ozmlite
