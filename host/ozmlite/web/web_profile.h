#pragma once

#include <QNetworkCookie>
#include <QWebEngineProfile>

#include <functional>

namespace ozmlite {

// The browser profile that all views of the process share. It writes nothing to disk.
class WebProfile : public QWebEngineProfile
{
    Q_OBJECT

public:
    // The first call starts the engine.
    static WebProfile *instance();

    void setCookie(const QNetworkCookie &cookie, const QUrl &origin);
    // Runs `action` once the store has dealt with every cookie set so far, unless `context` is
    // gone. The store does nothing until the first page has been set up.
    void afterCookies(QObject *context, const std::function<void()> &action);

signals:
    // The application is ending, and every page must go before its profile.
    void closing();

private:
    WebProfile();

    Q_SIGNAL void cookiesStored();

    int m_cookiesSet = 0;
    int m_cookiesStored = 0;
};

} // namespace ozmlite
