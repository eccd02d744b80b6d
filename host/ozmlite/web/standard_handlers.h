#pragma once

#include "ozmlite/web/js_api_handler.h"

// The host's handlers of the "common" namespaces. A module subclasses them and overrides what it
// does differently.

// "common.util"
class KxJSApiUtilHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

    // The host itself answers these two with an error.
    Q_INVOKABLE virtual void createWebWidget(KxWebViewJSContext &context);
    Q_INVOKABLE virtual void innerOpenUrl(KxWebViewJSContext &context);

    // Tells a trusted page the "url" and "token" of the page server's route to the sync service.
    Q_INVOKABLE void getServiceAccess(KxWebViewJSContext &context);
    // Answers "colors", the palette's colours of those "names", and "dark".
    Q_INVOKABLE void getPalette(KxWebViewJSContext &context);
};

// "common.webview": acts on the window of the calling page.
class KxJSApiWebviewHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

    Q_INVOKABLE virtual void minimize(KxWebViewJSContext &context);
    Q_INVOKABLE virtual void maximize(KxWebViewJSContext &context);
    Q_INVOKABLE virtual void resize(KxWebViewJSContext &context);
    Q_INVOKABLE virtual void show(KxWebViewJSContext &context);
    Q_INVOKABLE virtual void hide(KxWebViewJSContext &context);
    Q_INVOKABLE virtual void close(KxWebViewJSContext &context);

    // Also resizes a window of fixed size.
    static void resizeAboutCentre(QWidget *window, const QSize &size);

protected:
    // The call's "width" and "height" in pixels, within the room of the window's screen; empty
    // unless both are positive numbers.
    static QSize requestedSize(const KxWebViewJSContext &context, const QWidget *window);
};

// "common.event": pushes events to the page.
class KxJSApiEventHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

    virtual void broadcastEventToCurrentWebview(const QString &event, const QString &json);
    // Removes every listener that the page has added.
    void clearEvents();
};

// "common.network", which a page object has only if it registers a handler itself.
class KxJSApiNetworkHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

    // The host itself answers with an error.
    Q_INVOKABLE virtual void httpRequestZeph(KxWebViewJSContext &context);
};
