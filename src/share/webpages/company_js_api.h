#pragma once

#include "share/webpages/web_page_js_api.h"

#include <ozmlite/web/standard_handlers.h>

// The "clientAPI" of the company pages, which also call three namespaces.
class KNuvCompanyShareWebPageJsApi : public KNuvShareWebPageJsApi
{
    Q_OBJECT

public:
    using KNuvShareWebPageJsApi::KNuvShareWebPageJsApi;

    void initHandlers() override;

    Q_INVOKABLE void message(KxWebViewJSContext &context);
    Q_INVOKABLE void webLoadFinished(KxWebViewJSContext &context);
    Q_INVOKABLE void shareCancelled(KxWebViewJSContext &context);

signals:
    void sig_message(const QString &msg, const QString &type);
    void sig_webLoadFinished();
    void sig_shareCancelled();
};

// "common.webview": closes and resizes the page, not the window around it.
class KJsCompanyShareApiWebViewHandler : public KxJSApiWebviewHandler
{
public:
    explicit KJsCompanyShareApiWebViewHandler(KNuvShareWebPageJsApi *api);

    void resize(KxWebViewJSContext &context) override;
    void close(KxWebViewJSContext &context) override;

private:
    KNuvShareWebPageJsApi *m_api;
};

// "common.util"
class KCompanyShareJSApiUtilHandler : public KxJSApiUtilHandler
{
    Q_OBJECT

public:
    using KxJSApiUtilHandler::KxJSApiUtilHandler;

    void innerOpenUrl(KxWebViewJSContext &context) override;

signals:
    void sig_openInnerUrl(const QString &url);
};

// "corvane.webwidget"
class KShareWebViewAsynJSObject : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    using KxWebViewAsynJSObject::KxWebViewAsynJSObject;

    Q_INVOKABLE void setDragHeight(KxWebViewJSContext &context);
    Q_INVOKABLE void getWebWidgetSize(KxWebViewJSContext &context);

signals:
    void sig_dragHeightChanged(int height);
};
