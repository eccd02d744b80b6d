#include "share/webpages/web_page_js_api.h"

#include "core/log.h"
#include "core/page_browser.h"
#include "core/remote_config.h"
#include "share/webpages/contact_card.h"
#include "usagereport/open_pane_timing_collector.h"

using namespace KCloudModuleUtil;

namespace {

// Pages name the project once for each platform; ours reads the desktop suite's.
int projectOf(const KxWebViewJSContext &context, const QString &keyPattern)
{
    return context.getValue(keyPattern.arg("Win")).toInt();
}

QString textOf(const KxWebViewJSContext &context, const QString &key)
{
    return context.getValue(key).toString();
}

} // namespace

KNuvShareWebPageJsApi::KNuvShareWebPageJsApi(QObject *parent, KxWebViewJsApiRunner *container)
    : KNuvCloudWebJsApi(parent, container)
    , m_contactCard(new ContactCard(this))
{
}

void KNuvShareWebPageJsApi::pageClose(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_pageClose();
}

void KNuvShareWebPageJsApi::pageJump(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_pageJump(textOf(context, "type"), context.getValue("options").toJsonObject());
}

void KNuvShareWebPageJsApi::pageDone(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_pageDone();
}

void KNuvShareWebPageJsApi::pageSize(KxWebViewJSContext &context)
{
    const auto size = requestedSize(context, qobject_cast<QWidget *>(parent()));
    if (!size)
        return context.setError("invalid size");
    context.setOk();
    emit sig_webSizeRequest(size->width(), size->height());
}

void KNuvShareWebPageJsApi::pageNotify(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_pageNotify(parseContextArgs(context));
}

void KNuvShareWebPageJsApi::pageTabSwitch(KxWebViewJSContext &context)
{
    context.setOk();
    if (const QString tab = textOf(context, "tab"); !tab.isEmpty())
        emit sig_pageTabSwitch(tab);
}

void KNuvShareWebPageJsApi::addShowPageEvent(KxWebViewJSContext &context)
{
    if (textOf(context, "callbackName").isEmpty())
        return;
    LOG_SHARE();
    emit sig_showCallBackAdd();
}

void KNuvShareWebPageJsApi::innerOpenUrl(KxWebViewJSContext &context)
{
    const QString method = QString("%1::%2").arg(staticMetaObject.className(), __func__);
    if (admitInnerUrl(context, method))
        emit sig_openInnerUrl(textOf(context, "url"));
}

bool KNuvShareWebPageJsApi::admitInnerUrl(KxWebViewJSContext &context, const QString &method)
{
    if (!admitTrustedCall(context, method))
        return false;
    if (!isBrowserAddress(textOf(context, "url"))) {
        context.setError("url is invalid");
        return false;
    }
    context.setOk();
    return true;
}

void KNuvShareWebPageJsApi::sendEntityFile(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_sendEntityFile();
}

void KNuvShareWebPageJsApi::sendFileToMyDevice(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_sendFileToMyDevice();
}

void KNuvShareWebPageJsApi::openOnlinePage(KxWebViewJSContext &context)
{
    const QString fileId = textOf(context, "fileId");
    context.setStatus(fileId.isEmpty() ? "invalid param" : g_str_ok);
    emit sig_openOnlinePage(fileId);
}

void KNuvShareWebPageJsApi::getClientData(KxWebViewJSContext &context)
{
    KOpenPaneTimingCollector::instance()->recordProcessTime("getclientdata");

    QJsonObject data;
    if (!parent() || parent()->metaObject()->indexOfMethod("getWebData()") < 0
        || !QMetaObject::invokeMethod(parent(), "getWebData", Q_RETURN_ARG(QJsonObject, data))) {
        return context.setError("invoke method getPageContext fail");
    }
    if (data.isEmpty())
        return context.setError("data empty");

    data.insert("clientVersion", clientVersion);
    context.setOk();
    context.setResult("result", data);
}

void KNuvShareWebPageJsApi::getKFpccombResultByKey(KxWebViewJSContext &context)
{
    context.setResult("KFpccombResult",
                      fpccombStringValue(projectOf(context, "%1KFpccombQuerySubModuleId"),
                                         textOf(context, "KFpccombQueryKey"),
                                         textOf(context, "DefaultValue")));
}

void KNuvShareWebPageJsApi::getStatusFromFpcCombOrOem(KxWebViewJSContext &context)
{
    const QVariant value =
        valueFromFpcCombOrOem(projectOf(context, "%1ModuleId"), textOf(context, "QueryKey"),
                              context.getValue("DefaultValue").toBool());
    context.setResult("result", value.toBool());
}

void KNuvShareWebPageJsApi::getConfigFromFPcCombOrOem(KxWebViewJSContext &context)
{
    const QVariant value =
        cloudConfigValue(projectOf(context, "%1QueryModuleGroupId"), textOf(context, "QueryKey"),
                         textOf(context, "DefaultValue"));
    context.setResult("result", value.toString());
}

void KNuvShareWebPageJsApi::showContactCard(KxWebViewJSContext &context)
{
    m_contactCard->show(context);
}

void KNuvShareWebPageJsApi::updateShareStatus(KxWebViewJSContext &context)
{
    if (const QString fileId = textOf(context, "fileId"); !fileId.isEmpty())
        emit sig_updateShareStatus(fileId, context.getValue("shareStatus").toBool());
}

void KNuvShareWebPageJsApi::exportImg(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_exportImg();
}

void KNuvShareWebPageJsApi::exportPdf(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_exportPdf();
}

void KNuvShareWebPageJsApi::exportImgPdf(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_exportImgPdf();
}

void KNuvShareWebPageJsApi::slot_notifyToWeb(const QString &event, const QString &json)
{
    pushEvent(event, json);
}
