#include "jsrouter/api/web_view_asyn_js_object.h"

#include "core/log.h"

#include <ozmlite/web/web_engine.h>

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
    return ozmlite::isTrustedPage(context.pageUrl());
}

bool KWebViewAsynJSObject::checkOperation(KxWebViewJSContext &context, const QString &method) const
{
    if (isOperationAllowed(context))
        return true;
    context.setError("JumpeExtrenalOperationVaild=false");
    KCloudModuleUtil::writeModuleLog(
        QString("%1(return, reason=JumpeExtrenalOperationVaild is false)").arg(method));
    return false;
}

void KWebViewAsynJSObject::registerCookieUpdateHandler(KxWebViewJSContext &context)
{
    emit sig_registerCookieUpdateHandler(context.getValue("callback").toString());
}
