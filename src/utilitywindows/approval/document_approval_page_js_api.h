#pragma once

#include "core/web_js_api.h"

// The "clientAPI" of the approval page. Each call becomes a signal for the window.
class KNuvDocumentApprovalPageJsApi : public KNuvCloudWebJsApi
{
    Q_OBJECT

public:
    using KNuvCloudWebJsApi::KNuvCloudWebJsApi;

    Q_INVOKABLE void pageClose(KxWebViewJSContext &context);
    Q_INVOKABLE void pageJump(KxWebViewJSContext &context);
    Q_INVOKABLE void pageDone(KxWebViewJSContext &context);
    Q_INVOKABLE void pageSize(KxWebViewJSContext &context);
    Q_INVOKABLE void pageNotify(KxWebViewJSContext &context);
    Q_INVOKABLE void addShowPageEvent(KxWebViewJSContext &context);
    Q_INVOKABLE void showToast(KxWebViewJSContext &context);

public slots:
    void slot_notifyToWeb(const QString &event, const QString &json) { pushEvent(event, json); }

signals:
    void sig_pageClose();
    void sig_pageJump(const QString &type, const QJsonObject &data);
    void sig_pageDone();
    void sig_webSizeRequest(int width, int height);
    void sig_pageNotify(const QVariantMap &arguments);
    void sig_showCallBackAdd();
    void sig_showToast(const QString &toastType);
};
