/*
 * Finds the object that answers a page's method name, and leads from a handler back to its page
 * object, view and window. Handlers are kept by namespace. The links are weak, so a lookup gives
 * null once its target is destroyed.
 */
#include "ozmlite/web/js_api_handler.h"

#include "ozmlite/web/asyn_js_object.h"

KxWebViewJSApiHandler::KxWebViewJSApiHandler(QObject *parent, KxWebViewAsynJSObject *jsObject)
    : QObject(parent)
    , m_jsObject(jsObject)
{
}

QVariantMap KxWebViewJSApiHandler::parseContextArgs(const KxWebViewJSContext &context, bool)
{
    return context.arguments();
}

void KxWebViewJSApiHandler::initHandlers()
{
    m_handlersValid = true;
}

bool KxWebViewJSApiHandler::isHandlersValid() const
{
    return m_handlersValid;
}

void KxWebViewJSApiHandler::setHandler(const QString &nameSpace, KxWebViewJSApiHandler *handler)
{
    // The handler that was there before is not deleted here.
    m_handlers.insert(nameSpace, handler);
}

KxWebViewJSApiHandler *KxWebViewJSApiHandler::findHandler(const QString &method)
{
    // The last dot splits the name: "common.util.open" is looked up under "common.util", while a
    // bare "open" stays with this object.
    const int dot = method.lastIndexOf('.');
    return dot < 0 ? this : handler(method.left(dot));
}

KxWebViewAsynJSObject *KxWebViewJSApiHandler::jsObject() const
{
    return qobject_cast<KxWebViewAsynJSObject *>(m_jsObject);
}

KxWebViewJSApiHandler *KxWebViewJSApiHandler::handler(const QString &nameSpace) const
{
    return m_handlers.value(nameSpace);
}

KxWebView *KxWebViewJSApiHandler::pageView() const
{
    const KxWebViewAsynJSObject *object = jsObject();
    return object && object->runner() ? object->runner()->getWebView() : nullptr;
}

QWidget *KxWebViewJSApiHandler::pageWindow() const
{
    const KxWebView *view = pageView();
    return view ? view->window() : nullptr;
}
