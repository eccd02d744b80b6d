/*
 * Sets up the handlers that a page's script object offers under its namespaces, and lets the host
 * call the page's own functions. Such a call goes through the page's view to its bridge, which
 * emits it to the page. The address of the calling document decides whether a restricted call may
 * go on.
 */
#include "ozmlite/web/asyn_js_object.h"

#include "ozmlite/web/page_bridge.h"
#include "ozmlite/web/standard_handlers.h"
#include "ozmlite/web/web_engine.h"

namespace {

constexpr char utilNameSpace[] = "common.util";
constexpr char webViewNameSpace[] = "common.webview";
constexpr char eventNameSpace[] = "common.event";

} // namespace

// Passes itself as its own page object, so that jsObject() and pageView() work here just as they
// do in its handlers.
KxWebViewAsynJSObject::KxWebViewAsynJSObject(QObject *parent, KxWebViewJsApiRunner *runner)
    : KxWebViewJSApiHandler(parent, this)
    , m_runner(runner)
{
}

void KxWebViewAsynJSObject::initHandlers()
{
    KxWebViewJSApiHandler::initHandlers();
    // A subclass can set a handler of its own before it calls this, and that one stays.
    if (!handler(utilNameSpace))
        setHandler(utilNameSpace, new KxJSApiUtilHandler(this, this));
    if (!handler(webViewNameSpace))
        setHandler(webViewNameSpace, new KxJSApiWebviewHandler(this, this));
    if (!handler(eventNameSpace))
        setHandler(eventNameSpace, new KxJSApiEventHandler(this, this));
}

KxJSApiEventHandler *KxWebViewAsynJSObject::eventHandler() const
{
    // Also null if the namespace holds a handler of another class.
    return qobject_cast<KxJSApiEventHandler *>(handler(eventNameSpace));
}

void KxWebViewAsynJSObject::callbackToJS(const QString &callbackName, const QString &json, bool)
{
    const KxWebView *view = pageView();
    if (view && !callbackName.isEmpty())
        view->bridge()->callFunction(callbackName, json);
}

void KxWebViewAsynJSObject::callbackToJSRaw(const QString &callbackName, const QString &json,
                                            bool isLast)
{
    callbackToJS(callbackName, json, isLast);
}

bool KxWebViewAsynJSObject::requireSecurityLevel(KxWebViewJSContext &context, int) const
{
    if (ozmlite::isTrustedPage(context.pageUrl()))
        return true;
    context.setError("permission denied");
    return false;
}
