#include "jsrouter/api/web_view_asyn_js_object.h"

#include "core/web_js_api.h"

KWebViewAsynJSObject::KWebViewAsynJSObject(QObject *parent, KxWebViewJsApiRunner *container,
                                           const QString &name)
    : KxWebViewAsynJSObject(parent, container)
    , m_name(name)
{
}

void KWebViewAsynJSObject::initHandlers()
{
    if (isHandlersValid())
        return;
    KxWebViewAsynJSObject::initHandlers();
    setHandler(m_name, this);
}

KxWebViewJSApiHandler *KWebViewAsynJSObject::findHandler(const QString &method)
{
    if (KxWebViewJSApiHandler *found = KxWebViewAsynJSObject::findHandler(method))
        return found;
    return method.startsWith(m_name) ? this : nullptr;
}

bool KWebViewAsynJSObject::isOperationAllowed(const KxWebViewJSContext &context) const
{
    return KCloudModuleUtil::isCallFromTrustedPage(context);
}

bool KWebViewAsynJSObject::checkOperation(KxWebViewJSContext &context, const QString &method) const
{
    return KCloudModuleUtil::admitTrustedCall(context, method);
}

void KWebViewAsynJSObject::registerCookieUpdateHandler(KxWebViewJSContext &context)
{
    emit sig_registerCookieUpdateHandler(context.getValue("callback").toString());
}
