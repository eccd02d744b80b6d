#include "pages/test_controls.h"

#include <pelo/profile.h>

#include <QJsonArray>
#include <QThread>

namespace pages {
namespace {

constexpr int stallPollMs = 10;

QJsonObject overrideFor(const std::string &path)
{
    for (const QJsonValue entry : pelo::profile::value("pageServer/overrides").toArray()) {
        if (QString::fromStdString(path).startsWith(entry["path"].toString()))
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

bool applyOverride(const httplib::Request &request, httplib::Response &response)
{
    QJsonObject entry;
    while ((entry = overrideFor(request.path)).value("stall").toBool())
        QThread::msleep(stallPollMs);
    if (entry.isEmpty())
        return false;
    response.status = entry["status"].toInt();
    response.set_content(entry["body"].toString().toStdString(), "text/html; charset=utf-8");
    return true;
}

} // namespace pages
