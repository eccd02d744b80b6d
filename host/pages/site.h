#pragma once

#include <QString>

#include <httplib.h>

namespace pages {

// Answers with the file below `root` that the request's path names, whatever the host, or with 404.
// The path /a/b is the file a/b, a/b.html or a/b/index.html, and "_" stands for any one segment.
void serveFile(const QString &root, const httplib::Request &request, httplib::Response &response);

} // namespace pages
