#pragma once

#include "ozmlite/web/js_context.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class KxWebView;
class KxWebViewAsynJSObject;

// An object whose methods page script can call: exactly those public slots and invokables that take
// a `KxWebViewJSContext &`. They run from the event loop, so they may open a dialog or destroy the
// view. See docs/bridge.md.
class KxWebViewJSApiHandler : public QObject
{
    Q_OBJECT

public:
    KxWebViewJSApiHandler(QObject *parent, KxWebViewAsynJSObject *jsObject);

    // The flag makes no difference.
    static QVariantMap parseContextArgs(const KxWebViewJSContext &context, bool decode = true);

    // The place to call setHandler. Runs when the object is given to setJavaScriptObject.
    virtual void initHandlers();
    virtual bool isHandlersValid() const;
    // Replaces the handler that the namespace had.
    virtual void setHandler(const QString &nameSpace, KxWebViewJSApiHandler *handler);
    // The handler of "name.space.method", this object for a bare method name, or null.
    virtual KxWebViewJSApiHandler *findHandler(const QString &method);

    // The page object that this handler belongs to; null once that is gone.
    KxWebViewAsynJSObject *jsObject() const;

protected:
    KxWebViewJSApiHandler *handler(const QString &nameSpace) const;
    // The view that shows the page and its window, or null.
    KxWebView *pageView() const;
    QWidget *pageWindow() const;

private:
    QPointer<QObject> m_jsObject;
    QHash<QString, QPointer<KxWebViewJSApiHandler>> m_handlers;
    bool m_handlersValid = false;
};
