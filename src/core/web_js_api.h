#pragma once

#include <ozmlite/web/asyn_js_object.h>

// The base of every "clientAPI" object of the module's own pages. It offers a page the skin, the
// client's version and its features, and pushes "event.skin.change".
class KNuvCloudWebJsApi : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    static constexpr char clientVersion[] = "1.0.1";

    // The container may be null.
    KNuvCloudWebJsApi(QObject *parent, KxWebViewJsApiRunner *container);

    Q_INVOKABLE void getCurSkin(KxWebViewJSContext &context);
    Q_INVOKABLE void getSkinIcon(KxWebViewJSContext &context);
    Q_INVOKABLE void getFileIcon(KxWebViewJSContext &context);
    Q_INVOKABLE void getCurrentSkinName(KxWebViewJSContext &context);
    Q_INVOKABLE void getClientVersion(KxWebViewJSContext &context);
    Q_INVOKABLE void getNuvCloudFeatures(KxWebViewJSContext &context);

public slots:
    void onSkinChanged();

protected:
    // Does nothing without an event handler.
    void pushEvent(const QString &event, const QString &json);
};

namespace KCloudModuleUtil {

// The suite's own pages and the cloud's sites may act for the user; any other page that a view has
// come to may only show itself.
bool isCallFromTrustedPage(const KxWebViewJSContext &context);
// The same, but a refusal is answered and logged. `method` is the caller's qualified name.
bool admitTrustedCall(KxWebViewJSContext &context, const QString &method);

} // namespace KCloudModuleUtil
