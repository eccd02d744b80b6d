#pragma once

#include "jsrouter/api/router_js_object.h"

namespace JsEnvirionment {

// The page object of the hidden router page.
class KJsRouterHostJsApi : public KJsRouterWebViewAsynJSObject
{
    Q_OBJECT

public:
    using KJsRouterWebViewAsynJSObject::KJsRouterWebViewAsynJSObject;

    void notifyAction(const QString &type, const QJsonObject &data, const QString &source);
    void notifyWebViewClose(const QString &id);

    // The page calls this after every load, once it listens for the two events.
    Q_INVOKABLE void initFinished(KxWebViewJSContext &) { emit sig_jsEnvirionmentInitFinished(); }
    Q_INVOKABLE void webNotify(KxWebViewJSContext &) {}

signals:
    void sig_jsEnvirionmentInitFinished();

private:
    void push(const char *function, const char *event, const QJsonObject &payload);
};

} // namespace JsEnvirionment
