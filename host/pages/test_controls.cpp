/*
 * Lets entries of "pageServer/overrides" in the profile answer or hold a request, and journals
 * page visits when that is turned on. Both override functions share one lookup, which asks the
 * profile afresh on each call.
 */
#include "pages/test_controls.h"

#include <pelo/profile.h>

#include <QJsonArray>
#include <QThread>

namespace pages {
namespace {

constexpr int stallPollMs = 10;

// An entry with a port concerns only the server that listens on it.
QJsonObject overrideFor(const httplib::Request &request)
{
    // The first match wins and paths match by prefix, so an entry for /a hides a later one for
    // /a/b.
    for (const QJsonValue entry : pelo::profile::value("pageServer/overrides").toArray()) {
        if (QString::fromStdString(request.path).startsWith(entry["path"].toString())
            && entry["port"].toInt(request.local_port) == request.local_port)
            return entry.toObject();
    }
    return {};
}

} // namespace

void recordRequest(const httplib::Request &request)
{
    if (request.method != "GET" || request.path == "/favicon.ico"
        || !pelo::profile::value("pageServer/recordRequests").toBool())
        return;
    const std::string url = "http://" + request.get_header_value("Host") + request.target;
    pelo::profile::appendRecord(
        "pages",
        {{"url", QString::fromStdString(url)},
         {"cookies", QString::fromStdString(request.get_header_value("Cookie"))}});
}

bool isOverridden(const httplib::Request &request)
{
    return !overrideFor(request).isEmpty();
}

bool applyOverride(const httplib::Request &request, httplib::Response &response)
{
    QJsonObject entry;
    // Looked up again each round, so the answer comes from the entry in force when the stall ends;
    // if none matches by then, the result is false.
    while ((entry = overrideFor(request)).value("stall").toBool())
        QThread::msleep(stallPollMs);
    if (entry.isEmpty())
        return false;
    response.status = entry["status"].toInt();
    response.set_content(entry["body"].toString().toStdString(), "text/html; charset=utf-8");
    return true;
}

} // namespace pages
