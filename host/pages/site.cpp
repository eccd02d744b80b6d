/*
 * Maps a request path to a file under a root folder, segment by segment with a wildcard name as
 * fallback, and answers with its bytes or 404.
 */
#include "pages/site.h"

#include <QFileInfo>

namespace pages {
namespace {

constexpr int httpNotFound = 404;
constexpr char anySegment[] = "_";

QString findFile(const QString &base, const QStringList &segments)
{
    if (segments.isEmpty()) {
        for (const QString &path : {base, base + ".html", base + "/index.html"}) {
            if (QFileInfo(path).isFile())
                return path;
        }
        return {};
    }
    // This refuses ".." as well as hidden names; without it a path could climb above the root.
    if (segments.first().startsWith('.'))
        return {};

    // The exact name goes before the wildcard, and a dead end backs up a level: /a/b tries a/b,
    // a/_, _/b, then _/_.
    for (const QString &name : {segments.first(), QString(anySegment)}) {
        const QString path = base + '/' + name;
        // The last segment is let through without a folder, since "about" may exist only as
        // about.html.
        if (segments.size() > 1 && !QFileInfo(path).isDir())
            continue;
        if (const QString found = findFile(path, segments.mid(1)); !found.isEmpty())
            return found;
    }
    return {};
}

const char *contentType(const QString &path)
{
    static const QHash<QString, const char *> types = {
        {"html", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},
        {"css", "text/css; charset=utf-8"},
        {"json", "application/json"},
        {"svg", "image/svg+xml"},
        {"png", "image/png"},
    };
    return types.value(QFileInfo(path).suffix(), "application/octet-stream");
}

} // namespace

void serveFile(const QString &root, const httplib::Request &request, httplib::Response &response)
{
    const QStringList segments =
        QString::fromStdString(request.path).split('/', Qt::SkipEmptyParts);
    // When nothing matched, the name is empty and exists() is false, which leads to the 404.
    QFile file(findFile(root, segments));
    if (file.exists() && file.open(QIODevice::ReadOnly))
        response.set_content(file.readAll().toStdString(), contentType(file.fileName()));
    else
        response.status = httpNotFound;
}

} // namespace pages
