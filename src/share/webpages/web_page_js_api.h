#pragma once

#include "core/web_js_api.h"

class ContactCard;

// The "clientAPI" of the share dialog's web pages. Most calls become a signal for the page widget,
// which is its parent.
class KNuvShareWebPageJsApi : public KNuvCloudWebJsApi
{
    Q_OBJECT

public:
    KNuvShareWebPageJsApi(QObject *parent, KxWebViewJsApiRunner *container);

    Q_INVOKABLE void pageClose(KxWebViewJSContext &context);
    Q_INVOKABLE void pageJump(KxWebViewJSContext &context);
    Q_INVOKABLE void pageDone(KxWebViewJSContext &context);
    Q_INVOKABLE void pageSize(KxWebViewJSContext &context);
    Q_INVOKABLE void pageNotify(KxWebViewJSContext &context);
    Q_INVOKABLE void pageTabSwitch(KxWebViewJSContext &context);
    Q_INVOKABLE void addShowPageEvent(KxWebViewJSContext &context);
    Q_INVOKABLE void innerOpenUrl(KxWebViewJSContext &context);
    Q_INVOKABLE void sendEntityFile(KxWebViewJSContext &context);
    Q_INVOKABLE void sendFileToMyDevice(KxWebViewJSContext &context);
    Q_INVOKABLE void openOnlinePage(KxWebViewJSContext &context);
    Q_INVOKABLE void getClientData(KxWebViewJSContext &context);
    Q_INVOKABLE void getKFpccombResultByKey(KxWebViewJSContext &context);
    Q_INVOKABLE void getStatusFromFpcCombOrOem(KxWebViewJSContext &context);
    Q_INVOKABLE void getConfigFromFPcCombOrOem(KxWebViewJSContext &context);
    Q_INVOKABLE void showContactCard(KxWebViewJSContext &context);
    Q_INVOKABLE void updateShareStatus(KxWebViewJSContext &context);
    Q_INVOKABLE void exportImg(KxWebViewJSContext &context);
    Q_INVOKABLE void exportPdf(KxWebViewJSContext &context);
    Q_INVOKABLE void exportImgPdf(KxWebViewJSContext &context);

    void slot_notifyToWeb(const QString &event, const QString &json);

    // Whether the page browser may show the call's "url": only a web address, and only for a
    // trusted page. Answers either way. `method` is the caller's qualified name.
    static bool admitInnerUrl(KxWebViewJSContext &context, const QString &method);

signals:
    void sig_pageClose();
    void sig_pageJump(const QString &type, const QJsonObject &options);
    void sig_pageDone();
    void sig_webSizeRequest(int width, int height);
    void sig_pageNotify(const QVariantMap &arguments);
    void sig_pageTabSwitch(const QString &tab);
    void sig_showCallBackAdd();
    void sig_openInnerUrl(const QString &url);
    void sig_sendEntityFile();
    void sig_sendFileToMyDevice();
    void sig_openOnlinePage(const QString &fileId);
    void sig_updateShareStatus(const QString &fileId, bool shareStatus);
    void sig_exportImg();
    void sig_exportPdf();
    void sig_exportImgPdf();

private:
    ContactCard *m_contactCard;
};
