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
