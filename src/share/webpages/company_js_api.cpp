#include "share/webpages/company_js_api.h"

#include "share/pages/page_base.h"

void KNuvCompanyShareWebPageJsApi::initHandlers()
{
    KNuvShareWebPageJsApi::initHandlers();
    setHandler("common.webview", new KJsCompanyShareApiWebViewHandler(this));

    auto *util = new KCompanyShareJSApiUtilHandler(this, this);
    connect(util, &KCompanyShareJSApiUtilHandler::sig_openInnerUrl, this,
            &KNuvShareWebPageJsApi::sig_openInnerUrl);
    setHandler("common.util", util);

    setHandler("corvane.webwidget", new KShareWebViewAsynJSObject(this, runner()));
}

void KNuvCompanyShareWebPageJsApi::message(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_message(context.getValue("msg").toString(), context.getValue("type").toString());
}

void KNuvCompanyShareWebPageJsApi::webLoadFinished(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_webLoadFinished();
}

void KNuvCompanyShareWebPageJsApi::shareCancelled(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_shareCancelled();
}

KJsCompanyShareApiWebViewHandler::KJsCompanyShareApiWebViewHandler(KNuvShareWebPageJsApi *api)
    : KxJSApiWebviewHandler(api, api)
    , m_api(api)
{
}

void KJsCompanyShareApiWebViewHandler::resize(KxWebViewJSContext &context)
{
    m_api->pageSize(context);
}

void KJsCompanyShareApiWebViewHandler::close(KxWebViewJSContext &context)
{
    m_api->pageClose(context);
}

void KCompanyShareJSApiUtilHandler::innerOpenUrl(KxWebViewJSContext &context)
{
    const QString method = QString("%1::%2").arg(staticMetaObject.className(), __func__);
    if (KNuvShareWebPageJsApi::admitInnerUrl(context, method))
        emit sig_openInnerUrl(context.getValue("url").toString());
}

void KShareWebViewAsynJSObject::setDragHeight(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_dragHeightChanged(context.getValue("height").toInt());
}

void KShareWebViewAsynJSObject::getWebWidgetSize(KxWebViewJSContext &context)
{
    const auto *page = runner() ? qobject_cast<KNuvSharePageBase *>(runner()->parent()) : nullptr;
    const QSize size = page ? page->pageSize() : QSize();
    context.setOk();
    context.setResults({{"width", size.width()}, {"height", size.height()}});
}
