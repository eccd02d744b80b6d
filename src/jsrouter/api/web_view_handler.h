#pragma once

#include <ozmlite/web/standard_handlers.h>

namespace JsEnvirionment {

class KJsRouterWebViewMgr;

// "common.webview": a call with an "id" acts on that web widget, one without on the calling page's
// own window.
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

} // namespace JsEnvirionment
