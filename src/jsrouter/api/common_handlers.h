#pragma once

#include <ozmlite/web/standard_handlers.h>

// What the router adds to the host's "common" namespaces.
namespace JsEnvirionment {

class KJsRouterWebViewMgr;

class KJsRouterApiUtilHandler : public KxJSApiUtilHandler
{
    Q_OBJECT

public:
    KJsRouterApiUtilHandler(KxWebViewAsynJSObject *pageObject, KJsRouterWebViewMgr *manager);

    void createWebWidget(KxWebViewJSContext &context) override;
    void innerOpenUrl(KxWebViewJSContext &context) override;

private:
    QPointer<KJsRouterWebViewMgr> m_manager;
};

// A call with an "id" acts on that web widget, one without on the calling page's own window.
class KJsRouterApiWebViewHandler : public KxJSApiWebviewHandler
{
    Q_OBJECT

public:
    KJsRouterApiWebViewHandler(KxWebViewAsynJSObject *pageObject, KJsRouterWebViewMgr *manager);

    void minimize(KxWebViewJSContext &context) override;
    void maximize(KxWebViewJSContext &context) override;
    void resize(KxWebViewJSContext &context) override;
    void show(KxWebViewJSContext &context) override;
    void hide(KxWebViewJSContext &context) override;
    void close(KxWebViewJSContext &context) override;
    Q_INVOKABLE void isExists(KxWebViewJSContext &context);

private:
    // False, without an answer, when the call names no widget.
    template<typename Operation, typename... Arguments>
    bool actOnWidget(KxWebViewJSContext &context, Operation operation, Arguments... arguments);

    QPointer<KJsRouterWebViewMgr> m_manager;
};

class KJsRouterApiEventHandler : public KxJSApiEventHandler
{
    Q_OBJECT

public:
    using KxJSApiEventHandler::KxJSApiEventHandler;

    Q_INVOKABLE void clearEventListeners(KxWebViewJSContext &) { clearEvents(); }
};

class KJsRouterApiNetworkHandler : public KxJSApiNetworkHandler
{
    Q_OBJECT

public:
    using KxJSApiNetworkHandler::KxJSApiNetworkHandler;

    // Sends nothing; it only refuses a page that is not trusted.
    void httpRequestZeph(KxWebViewJSContext &context) override;
};

} // namespace JsEnvirionment
