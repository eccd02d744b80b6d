#pragma once

#include <ozmlite/web/asyn_js_object.h>

#include <optional>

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

// What a window may take of its screen, in pixels.
QSize availableScreenSize(const QWidget *window);
// A length that a page asks for, in device-independent pixels: a positive number, cut to at most
// `limit`. Nothing for anything else, so that no hostile number reaches a window's arithmetic.
std::optional<int> requestedLength(const QVariant &value, int limit);
// The call's "width" and "height", each within the room of the window's screen; nothing unless both
// are lengths.
std::optional<QSize> requestedSize(const KxWebViewJSContext &context, const QWidget *window);
// That room, in device-independent pixels.
QSize screenRoom(const QWidget *window);

} // namespace KCloudModuleUtil
