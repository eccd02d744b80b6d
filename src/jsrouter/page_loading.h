#pragma once

#include "core/web_cookies.h"

// What the router page and the web widgets' pages have in common.
namespace JsEnvirionment {

// A window with this dynamic property never becomes a web widget's parent.
inline constexpr char cannotBeParentProperty[] = "CannotAsParentWindow";

// Loads a web address or a local file's, creating the browser if need be; false for anything else.
bool loadIfUsable(KxWebViewContainer *container, const QString &address);

KCloudModuleUtil::WebCookie apiVersionCookie();

// Callbacks get their JSON without line breaks and tabs.
QString onOneLine(QString text);

} // namespace JsEnvirionment
