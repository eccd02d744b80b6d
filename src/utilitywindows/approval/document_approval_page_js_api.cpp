#include "utilitywindows/approval/document_approval_page_js_api.h"

#include <ozmlite/app/json_helper.h>

void KNuvDocumentApprovalPageJsApi::pageClose(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_pageClose();
}

void KNuvDocumentApprovalPageJsApi::pageJump(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_pageJump(context.getValue("type").toString(),
                      JsonHelper::convertStringToQJson(context.getValue("data").toString()));
}

void KNuvDocumentApprovalPageJsApi::pageDone(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_pageDone();
}

void KNuvDocumentApprovalPageJsApi::pageSize(KxWebViewJSContext &context)
{
    const auto size = KCloudModuleUtil::requestedSize(context, qobject_cast<QWidget *>(parent()));
    if (!size)
        return context.setError("invalid size");
    context.setOk();
    emit sig_webSizeRequest(size->width(), size->height());
}

void KNuvDocumentApprovalPageJsApi::pageNotify(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_pageNotify(parseContextArgs(context));
}

void KNuvDocumentApprovalPageJsApi::addShowPageEvent(KxWebViewJSContext &context)
{
    if (!context.getValue("callbackName").toString().isEmpty())
        emit sig_showCallBackAdd();
}

void KNuvDocumentApprovalPageJsApi::showToast(KxWebViewJSContext &context)
{
    context.setOk();
    emit sig_showToast(context.getValue("toastType").toString());
}
