#pragma once

#include <QObject>
#include <QUrl>

namespace ozmlite {

class WebPage;

// Runs the loads of a page and finds out how each one ended, which the engine does not tell.
class PageLoader : public QObject
{
    Q_OBJECT

public:
    explicit PageLoader(WebPage *page);

    // Starts from the event loop, once the cookies set until then are in the store.
    void load(const QUrl &url);
    void stop();
    bool isLoading() const { return m_state != Idle || m_engineBusy; }
    WebPage *page() const { return m_page; }

    // What replaces the engine's own error page.
    void setErrorPage(const QString &html) { m_errorPage = html; }

signals:
    // Both come from the event loop, never from inside the engine.
    void started(const QUrl &url);
    // Without an HTTP answer the code is 0, and the error is the engine's.
    void ended(const QUrl &url, int httpCode, const QString &errorText, int errorCode);

private:
    enum State { Idle, AwaitingCookies, Navigating };

    void navigate(const QUrl &url);
    void abandonLoad();
    void noteStart();
    void inspectDocument(bool ok);
    void report(const QString &outcome);
    // Wraps an action so that it is dropped if another load or a stop comes first.
    template<typename Action>
    auto unlessSuperseded(Action action);

    WebPage *m_page;
    QString m_errorPage;
    State m_state = Idle;
    bool m_engineBusy = false;
    bool m_hasRenderer = false;
    int m_generation = 0;
};

} // namespace ozmlite
