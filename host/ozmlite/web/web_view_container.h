#pragma once

#include "ozmlite/web/js_api_runner.h"

#include <QHash>
#include <QNetworkCookie>
#include <QPointer>

#include <functional>

namespace ozmlite {
class PageLoader;
class ServedPageLoads;
} // namespace ozmlite

// The frame that a load concerns: always the main one.
struct KxWebViewFrame
{
    QUrl url;
};

enum KxWebViewRenderProcessAbnormalTermination {
    RenderProcessEndedAbnormally = 0,
    RenderProcessKilled = 1,
    RenderProcessCrashed = 2,
};

struct KxWebViewPopupPolicy
{
    // Whether script may open a window when the user has not clicked.
    bool allowWithoutGesture = false;
    // Whether such a window's address may have one of the reliable protocols.
    bool allowReliableProtocols = false;
};

// An embedded Chromium view and the bridge to its page. The container owns the view, which is a
// child widget of the container's parent. All views share one set of cookies, kept in memory.
class KxWebViewContainer : public KxWebViewJsApiRunner
{
    Q_OBJECT

public:
    // Where a web link goes that asks for a new window.
    enum LinkClickPolicy { OpenLinksInView = 0, OpenLinksInBrowser = 1 };
    static constexpr int KeyDown = 0;
    static constexpr int EscapeKeyCode = 27;

    // There is one implementation, one kind of API and no image scheme but the skin's: the last
    // form only adds arguments that make no difference.
    KxWebViewContainer(QWidget *parent, const QString &name);
    KxWebViewContainer(QWidget *parent, int implementationType, const QString &name, int jsApiFlag,
                       const QString &imageScheme);
    ~KxWebViewContainer() override;

    KxWebView *getWebView() const override { return m_view; }
    IKxWebView *getWebInterface() const { return m_view; }
    // Moves both the view and the container. The view is hidden until a layout or caller shows it.
    void setWebViewParent(QWidget *parent);

    // The object is a KxWebViewAsynJSObject, which stays its parent's; null withdraws the name.
    void setJavaScriptObject(const QString &name, QObject *object);

    // `url` may also be a local path. browserCreated follows from the event loop, and the load
    // starts once the cookies set until then are in the store. An address given meanwhile replaces
    // this one. The last two arguments make no difference.
    void createBrowser(const QString &url, int linkClickPolicy = OpenLinksInBrowser,
                       int customHeaderPolicy = 0, bool isOffscreen = false);
    bool isBrowserCreated() const;
    // Creates the browser if need be. A load that this or stopLoad ends is not reported.
    void loadURL(const QUrl &url);
    void stopLoad();
    bool isLoading() const;
    // The address of the document that the view holds, whatever is being loaded.
    QUrl getMainFrameLoadedUrl() const;

    // A cookie for an address without a host is dropped; `done` is told whether it was passed on.
    void setCookie(const QString &url, const QNetworkCookie &cookie,
                   const std::function<void(bool)> &done = {});

    // Dragging in these areas of the view moves its window; clicks still reach the page.
    void setEnableDrag(bool enabled);
    void addDragArea(const QRect &area);
    void clearDragArea();

    // A Qt::FocusPolicy for the view; a click still gives a page's fields the focus.
    void setFocusPolicy(int policy);
    void disableScrollBar(bool disabled);
    // What a failed load leaves in the view; nothing at first.
    void setErrorPage(const QString &html);

    // Links of a reliable protocol go to the desktop's handler; other unknown ones are ignored.
    void addReliableProtocol(const QString &protocol);
    // Mode 1 asks for the handler's window to come to the front.
    void setReliableProtocolShowWindowMode(const QString &protocol, int mode);
    void setPopupPolicy(const KxWebViewPopupPolicy &policy);

signals:
    void browserCreated();
    void loadStart(KxWebViewFrame *frame);

    // A load ends with these, in this order; the first only when there was no HTTP answer, and the
    // code of the second is then 0. A local page has the code 200, or 404 when it is missing.
    void loadError(const QString &url, const QString &errorText, int errorCode, bool &handled);
    void loadFinishedWithCode(const QUrl &url, int httpCode);
    void loadFinished(bool ok);

    void renderProcAbnormalTerminate(KxWebViewRenderProcessAbnormalTermination reason);
    // For each key pressed in the page: KeyDown, a Windows key code and Qt's modifiers.
    void keyBoardEvent(int type, int key, int modifiers);

private:
    void finishCreation();
    void reportLoadEnd(const QUrl &url, int httpCode, const QString &errorText, int errorCode);
    void reportTermination(KxWebViewRenderProcessAbnormalTermination reason, int exitCode);
    void openOutside(const QUrl &url, bool isPopup);
    void applyPagePolicies();

    QPointer<KxWebView> m_view;
    QPointer<ozmlite::PageLoader> m_loader;
    QPointer<ozmlite::ServedPageLoads> m_loads;
    bool m_creationRequested = false;
    QUrl m_firstUrl;
    int m_linkClickPolicy = OpenLinksInBrowser;
    QString m_errorPage;
    QHash<QString, int> m_reliableProtocols;
    KxWebViewPopupPolicy m_popupPolicy;
};

class KMultiLangHelper
{
public:
    // Tells the site at `url` the user's language, in the cookie "lang".
    static void setLangCookie(KxWebViewContainer *container, const QString &url);
};
