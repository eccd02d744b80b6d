#include "utilitywindows/folderselector/folder_selector_js_api.h"

#include "core/conversions.h"
#include "core/page_browser.h"
#include "utilitywindows/folderselector/folder_selector_js_api_handler.h"
#include "zephclient/zeph_util.h"

void KNuvCloudFolderSelectorJsApi::initHandlers()
{
    using Api = KNuvCloudFolderSelectorJsApi;
    using Handler = KNuvCloudFolderSelectorJsApiHandler;

    if (isHandlersValid())
        return;
    m_handler = new Handler(this, this);
    connect(m_handler, &Handler::sig_cancel, this, &Api::sig_closeDlg);
    connect(m_handler, &Handler::sig_OK, this, &Api::sig_closeDlgWithResult);
    connect(m_handler, &Handler::sig_executeContext, this, &Api::sig_executeContext);
    connect(m_handler, &Handler::sig_callBackToJsRaw, this, &Api::slot_callBackToJsRaw);
    connect(m_handler, &Handler::sig_broadcastEventToCurrentWebview, this,
            &Api::slot_broadcastEventToCurrentWebview);
    m_handler->onSetOperationDataInfo(m_info);
    setHandler("folderselector", m_handler);
    KNuvCloudWebJsApi::initHandlers();
}

void KNuvCloudFolderSelectorJsApi::close(KxWebViewJSContext &)
{
    emit sig_closeDlg();
}

void KNuvCloudFolderSelectorJsApi::showWhenUserOpenPrivateFolder(KxWebViewJSContext &context)
{
    emit sig_showWhenUserOpenPrivateFolderInFolderSelector(
        m_info.fileName, m_info.fileId, m_info.groupId, m_info.handleSource,
        context.getValue("privateFolderExist").toBool());
}

void KNuvCloudFolderSelectorJsApi::openPage(KxWebViewJSContext &context)
{
    if (!KCloudModuleUtil::admitTrustedCall(
            context, QString("%1::%2").arg(staticMetaObject.className(), __func__)))
        return;
    const QString address = context.getValue("url").toString();
    if (!KCloudModuleUtil::isBrowserAddress(address))
        return;
    emit sig_hideDlg();
    context.setStatus(KCloudModuleUtil::openInPageBrowser(address, false) ? "success"
                                                                          : g_str_error);
    emit sig_closeDlg();
}

void KNuvCloudFolderSelectorJsApi::isCompanyAccount(KxWebViewJSContext &context)
{
    context.setResult("isCompanyAccount", KZephUtil::instance()->isCompanyAccount());
}

void KNuvCloudFolderSelectorJsApi::sendOperationEvent()
{
    if (m_info.isValid() && !m_pageKnowsOperation)
        slot_broadcastEventToCurrentWebview(folderSelectorOperationEvent, m_info.operationEvent());
}

void KNuvCloudFolderSelectorJsApi::slot_setOperationDataInfo(const OperationDataInfo &info)
{
    m_info = info;
    m_pageKnowsOperation = false;
    if (m_handler)
        m_handler->onSetOperationDataInfo(info);
}

void KNuvCloudFolderSelectorJsApi::slot_callBackToJsRaw(const QString &callbackName,
                                                        const QString &text)
{
    callbackToJSRaw(callbackName, text, true);
}

void KNuvCloudFolderSelectorJsApi::slot_broadcastEventToCurrentWebview(const QString &event,
                                                                       const QJsonObject &data)
{
    m_pageKnowsOperation |= event == folderSelectorOperationEvent;
    pushEvent(event, KCloudModuleUtil::jsonObjectToString(data));
}
