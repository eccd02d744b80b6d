#pragma once

#include "core/web_js_api.h"
#include "utilitywindows/folderselector/operation_data_info.h"

class KNuvCloudFolderSelectorJsApiHandler;

// The "clientAPI" of the folder selector's page. Its signals tell the window what the user did.
class KNuvCloudFolderSelectorJsApi : public KNuvCloudWebJsApi
{
    Q_OBJECT

public:
    using KNuvCloudWebJsApi::KNuvCloudWebJsApi;

    void initHandlers() override;

    Q_INVOKABLE void close(KxWebViewJSContext &context);
    Q_INVOKABLE void showWhenUserOpenPrivateFolder(KxWebViewJSContext &context);
    Q_INVOKABLE void openPage(KxWebViewJSContext &context);
    Q_INVOKABLE void isCompanyAccount(KxWebViewJSContext &context);

    // Tells the page what it is to do, unless it has asked for that itself.
    void sendOperationEvent();

public slots:
    void slot_setOperationDataInfo(const OperationDataInfo &info);

signals:
    void sig_closeDlg();
    void sig_hideDlg();
    // The selection as a text for the modal connection, or as the window's close result.
    void sig_closeDlgWithResult(const QString &text);
    void sig_executeContext(const QJsonObject &selection);
    void sig_showWhenUserOpenPrivateFolderInFolderSelector(const QString &fileName,
                                                           const QString &fileId,
                                                           const QString &groupId,
                                                           const QString &handleSource,
                                                           bool privateFolderExist);

private slots:
    void slot_callBackToJsRaw(const QString &callbackName, const QString &text);
    void slot_broadcastEventToCurrentWebview(const QString &event, const QJsonObject &data);

private:
    KNuvCloudFolderSelectorJsApiHandler *m_handler = nullptr;
    OperationDataInfo m_info;
    bool m_pageKnowsOperation = false;
};
