/*
 * Hands a custom scheme to the server that all views share.
 */
#include "ozmlite/web/js_api_runner.h"

#include "ozmlite/web/scheme_server.h"

void KxWebViewJsApiRunner::addCustomScheme(const KxWebViewScheme &scheme)
{
    ozmlite::SchemeServer::addScheme(scheme);
}
