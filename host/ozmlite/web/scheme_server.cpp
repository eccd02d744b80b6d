#include "ozmlite/web/scheme_server.h"

#include <QBuffer>
#include <QPointer>
#include <QWebEngineUrlRequestJob>

namespace ozmlite {
namespace {

struct Source
{
    QString domain;
    QPointer<KxWebViewSchemeHandler> handler;
};

Source &sourceOf(const QString &scheme)
{
    static QHash<QString, Source> sources;
    return sources[scheme];
}

} // namespace

void SchemeServer::addScheme(const KxWebViewScheme &scheme)
{
    Source &source = sourceOf(scheme.name);
    if (!source.handler)
        source = {scheme.domain, scheme.handler};
}

void SchemeServer::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    const Source source = sourceOf(url.scheme());
    const bool isServed =
        source.handler && (source.domain.isEmpty() || source.domain == url.host());
    const QImage image = isServed ? source.handler->image(url) : QImage();
    if (image.isNull())
        return job->fail(QWebEngineUrlRequestJob::UrlNotFound);

    auto *png = new QBuffer(job);
    image.save(png, "PNG");
    png->close();
    job->reply("image/png", png);
}

} // namespace ozmlite
