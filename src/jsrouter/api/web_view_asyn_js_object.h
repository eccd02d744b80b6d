#pragma once

#include <ozmlite/web/asyn_js_object.h>

// The base of the page objects of the router and its widgets. A page reaches its methods by their
// bare names, or in the namespace that is the object's name.
class KWebViewAsynJSObject : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    KWebViewAsynJSObject(QObject *parent, KxWebViewJsApiRunner *container, const QString &name);

    void initHandlers() override;
    KxWebViewJSApiHandler *findHandler(const QString &method) override;

    // Widgets show any site, but only a trusted page may act for the user.
    bool isOperationAllowed(const KxWebViewJSContext &context) const;
    // The same, but answers and logs a refusal. `method` is the caller's qualified name.
    bool checkOperation(KxWebViewJSContext &context, const QString &method) const;

    Q_INVOKABLE void registerCookieUpdateHandler(KxWebViewJSContext &context);

signals:
    void sig_registerCookieUpdateHandler(const QString &handler);

private:
    const QString m_name;
};
