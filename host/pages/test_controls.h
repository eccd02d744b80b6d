#pragma once

#include <httplib.h>

// What tests can see and change, through "pageServer" in host.json. Called from the server's
// threads.
namespace pages {

void recordRequest(const httplib::Request &request);

bool isOverridden(const httplib::Request &request);

// Holds the request for as long as its path is stalled. Returns whether it has then been answered.
bool applyOverride(const httplib::Request &request, httplib::Response &response);

} // namespace pages
