#pragma once

#include "ozmlite/web/js_api_handler.h"
#include "ozmlite/web/js_api_runner.h"

class KxJSApiEventHandler;

// The base of the object that a page knows as "clientAPI".
class KxWebViewAsynJSObject : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    // The runner may be null.
    KxWebViewAsynJSObject(QObject *parent, KxWebViewJsApiRunner *runner);

    // Gives "common.util", "common.webview" and "common.event" the host's handlers, unless they
    // have one already.
    void initHandlers() override;

    // Null until the handlers are set up.
    KxJSApiEventHandler *eventHandler() const;
    // Null once the container is gone.
    KxWebViewJsApiRunner *runner() const { return m_runner; }

    // Both call the page's global function of that name with the value that `json` spells. An empty
    // name does nothing, and the flag makes no difference.
    void callbackToJS(const QString &callbackName, const QString &json, bool isLast = false);
    void callbackToJSRaw(const QString &callbackName, const QString &json, bool isLast = true);

    // Whether the call comes from a trusted page, which passes every level. If not, the refusal is
    // written into the context.
    bool requireSecurityLevel(KxWebViewJSContext &context, int level) const;

private:
    QPointer<KxWebViewJsApiRunner> m_runner;
};
