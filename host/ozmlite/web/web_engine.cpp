/*
 * Sets up the browser engine around the application object and judges which pages count as
 * trusted. prepareWebEngine changes the environment and process-wide Qt settings, which the engine
 * reads as it starts, so it has to run before startWebEngine creates the shared profile.
 * isTrustedPage compares addresses through liesUnder.
 */
#include "ozmlite/web/web_engine.h"

#include "ozmlite/app/core_application.h"
#include "ozmlite/app/page_server.h"
#include "ozmlite/web/scheme.h"
#include "ozmlite/web/web_profile.h"

#include <pelo/profile.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QWebEngineUrlScheme>

namespace ozmlite {
namespace {

// Hidden pages do work for the visible ones, so they must not be slowed down.
constexpr char engineFlags[] =
    "--disable-background-timer-throttling --disable-renderer-backgrounding ";

bool runsAsRoot()
{
    // The kernel gives a process's /proc entry to its effective user, normally, so the owner tells
    // whom the program runs as.
    return QFileInfo("/proc/self").ownerId() == 0;
}

bool liesUnder(const QUrl &page, const QUrl &site)
{
    // The dots make whole labels match: for the site "example.com", "a.example.com" ends in
    // ".example.com" but "badexample.com" does not.
    return !site.host().isEmpty() && page.scheme() == site.scheme() && page.port() == site.port()
        && ('.' + page.host()).endsWith('.' + site.host());
}

} // namespace

void prepareWebEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The space that ends engineFlags separates them from the inherited flags.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", engineFlags + qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
    // Chromium refuses to start its sandbox for root.
    if (runsAsRoot())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    QWebEngineUrlScheme scheme(skinImageScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void startWebEngine()
{
    WebProfile::instance();
}

bool isTrustedPage(const QUrl &page)
{
    const QJsonObject domains = pelo::profile::value("domains").toObject();
    QUrl pageServer("http://localhost");
    pageServer.setPort(domains["port"].toInt(-1));
    return page.isLocalFile()
        || (liesUnder(page, pageServer) && pageServer::answersOn(pageServer.port()))
        || std::any_of(domains.begin(), domains.end(),
                       [&](const QJsonValue &site) { return liesUnder(page, site.toString()); });
}

} // namespace ozmlite

QString KxUserAgentUtil::getUserAgent()
{
    // A product "A;B" of version 1.2 yields "Mozilla/5.0 (Linux) AB/1.2".
    return QString("Mozilla/5.0 (Linux) %1/%2")
        .arg(KCoreApplication::productName(), KCoreApplication::productVersion())
        .remove(';');
}
