#pragma once

#include "jsrouter/api/web_view_asyn_js_object.h"

namespace JsEnvirionment {

class KJsRouterWebViewMgr;

// What the router page and every web widget's page can call: the five namespaces, and the methods
// below. The manager may be null, or go before this object does.
class KJsRouterWebViewAsynJSObject : public KWebViewAsynJSObject
{
    Q_OBJECT

public:
    KJsRouterWebViewAsynJSObject(QObject *parent, KxWebViewJsApiRunner *container,
                                 KJsRouterWebViewMgr *manager, const QString &name);

    void initHandlers() override;

    Q_INVOKABLE void notifyActionToJsRouter(KxWebViewJSContext &context);
    Q_INVOKABLE void getExistWebViews(KxWebViewJSContext &context);
    Q_INVOKABLE void openBrowserPage(KxWebViewJSContext &context);
    Q_INVOKABLE void sendCommand(KxWebViewJSContext &context);
    Q_INVOKABLE void onRoamingBoxChanged(KxWebViewJSContext &context);
    Q_INVOKABLE void showUserIdentityVerifyDialog(KxWebViewJSContext &context);
    Q_INVOKABLE void filePermApprovalLoadError(KxWebViewJSContext &context);
    Q_INVOKABLE void submitDownloadRequestResult(KxWebViewJSContext &context);

    // Pages that also run elsewhere in the suite call these. Here they have no effect.
    Q_INVOKABLE void message(KxWebViewJSContext &context);
    Q_INVOKABLE void flushFileList(KxWebViewJSContext &context);
    Q_INVOKABLE void flushTeamList(KxWebViewJSContext &context);
    Q_INVOKABLE void jumpToGroup(KxWebViewJSContext &context);
    Q_INVOKABLE void showCompanyAssistantPage(KxWebViewJSContext &context);
    Q_INVOKABLE void notifyToCompanyCloudDocsPage(KxWebViewJSContext &context);
    Q_INVOKABLE void updateTeam(KxWebViewJSContext &) {}
    Q_INVOKABLE void updateFileAttr(KxWebViewJSContext &) {}
    Q_INVOKABLE void updateGroupMember(KxWebViewJSContext &) {}
    Q_INVOKABLE void deleteTeam(KxWebViewJSContext &) {}

signals:
    // The page says that it could not load its content.
    void sig_webViewLoadFail();

private:
    bool admit(KxWebViewJSContext &context, const char *method) const;

    QPointer<KJsRouterWebViewMgr> m_manager;
};

} // namespace JsEnvirionment
