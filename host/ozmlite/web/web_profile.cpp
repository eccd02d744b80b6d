#include "ozmlite/web/web_profile.h"

#include "ozmlite/web/scheme_server.h"

#include <QCoreApplication>
#include <QWebEngineCookieStore>

namespace ozmlite {
namespace {

// The store works in order but says nothing about a cookie that it rejects. So a cookie of our own
// follows the others: when it is in, they have been dealt with.
constexpr char markerName[] = "cookiesSet";
constexpr char markerHost[] = "marker.invalid";

WebProfile *sharedProfile = nullptr;

void destroySharedProfile()
{
    emit sharedProfile->closing();
    delete std::exchange(sharedProfile, nullptr);
}

} // namespace

WebProfile *WebProfile::instance()
{
    if (!sharedProfile) {
        sharedProfile = new WebProfile;
        // Added after the engine's own routine, and so run before it.
        qAddPostRoutine(destroySharedProfile);
    }
    return sharedProfile;
}

WebProfile::WebProfile()
{
    installUrlSchemeHandler(skinImageScheme, new SchemeServer(this));

    const auto noteMarker = [this](const QNetworkCookie &cookie) {
        if (cookie.name() != markerName || cookie.domain() != markerHost)
            return;
        m_cookiesStored = cookie.value().toInt();
        emit cookiesStored();
    };
    connect(cookieStore(), &QWebEngineCookieStore::cookieAdded, this, noteMarker,
            Qt::QueuedConnection);
}

void WebProfile::setCookie(const QNetworkCookie &cookie, const QUrl &origin)
{
    ++m_cookiesSet;
    cookieStore()->setCookie(cookie, origin);
}

void WebProfile::afterCookies(QObject *context, const std::function<void()> &action)
{
    if (m_cookiesStored == m_cookiesSet)
        return action();

    const auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = connect(this, &WebProfile::cookiesStored, context, [=, awaited = m_cookiesSet] {
        if (m_cookiesStored >= awaited && disconnect(*waiting))
            action();
    });
    cookieStore()->setCookie(QNetworkCookie(markerName, QByteArray::number(m_cookiesSet)),
                             QUrl(QString("http://") + markerHost));
}

} // namespace ozmlite
