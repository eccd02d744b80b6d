#pragma once

#include "utilitywindows/folderselector/operation_data_info.h"

#include <ozmlite/web/js_api_handler.h>
#include <zeph/types.h>

// The page's namespace "folderselector": the selection, what the page may offer, and its requests
// to the sync service.
class KNuvCloudFolderSelectorJsApiHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

    void onSetOperationDataInfo(const OperationDataInfo &info) { m_info = info; }

    Q_INVOKABLE void switchTitle(KxWebViewJSContext &context);
    Q_INVOKABLE virtual void selectFolder(KxWebViewJSContext &context);
    Q_INVOKABLE virtual void selectFile(KxWebViewJSContext &context);
    Q_INVOKABLE void cancel(KxWebViewJSContext &context);

    Q_INVOKABLE void checkSupportSearchFileEntry(KxWebViewJSContext &context);
    Q_INVOKABLE void checkSupportCreateFolderEntry(KxWebViewJSContext &context);
    Q_INVOKABLE void checkSupportRenameEntry(KxWebViewJSContext &context);
    Q_INVOKABLE void checkSupportExternalTeam(KxWebViewJSContext &context);
    Q_INVOKABLE void checkPrivateFolderPrivilege(KxWebViewJSContext &context);
    Q_INVOKABLE void checkIsTollen(KxWebViewJSContext &context);
    Q_INVOKABLE void getShareFolderMemberCountLimit(KxWebViewJSContext &context);

    // Answered later, through the call's "callback".
    Q_INVOKABLE void createLinkFolder(KxWebViewJSContext &context);
    Q_INVOKABLE void showSentToShareFolderDlg(KxWebViewJSContext &context);

signals:
    void sig_OK(const QString &text);
    void sig_cancel();
    void sig_executeContext(const QJsonObject &selection);
    void sig_callBackToJsRaw(const QString &callbackName, const QString &text);
    void sig_broadcastEventToCurrentWebview(const QString &event, const QJsonObject &data);

private slots:
    void onCreateLinkFolderFinished(bool ok, const QString &requestId, const ZephIpcResult &result);

private:
    bool answersOverModalConnection(OperationDataInfo::Operation operation) const;
    void answerByCallback(const KxWebViewJSContext &context);

    QMap<QString, KxWebViewJSContext> m_pendingCalls;
    OperationDataInfo m_info;
};
