#pragma once

#include <QByteArray>

#include <httplib.h>

namespace pages {

// Makes the generic call {"token", "method", "arguments"} of the request's body to the sync service
// and answers {"ok", "state", "answer"}. Blocks until the service answers or its deadline passes.
void forwardToService(const QByteArray &token, const httplib::Request &request,
                      httplib::Response &response);

} // namespace pages
