#pragma once

#include <ozmlite/widgets/lite_ui_delay_init.h>

#include <QWidget>

#include <map>

class KWebViewAsynJSObject;
class KxWebViewContainer;
class QStackedLayout;

enum class WebViewLoadStatus { Reset = 0, Loading = 1, LoadFailed = 2, Loaded = 3 };

// One embedded page with the signed-in user's cookies. It shows the page, or the widget registered
// for the load's status, and reloads after a crash.
class KJsRouterWebView : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    KJsRouterWebView(QWidget *parent, const QString &objectName);

    WebViewLoadStatus status() const { return m_status; }
    // Null until the first show.
    KxWebViewContainer *container() const { return m_container; }

signals:
    void sig_webViewStatusChanged(WebViewLoadStatus status, const QString &message);

protected:
    // Builds the view and loads the default URL.
    void initUi() override;

    virtual QString defaultUrl() const = 0;
    virtual KxWebViewContainer *createWebViewContainer() = 0;
    virtual KWebViewAsynJSObject *createJsObject(const QString &name) = 0;

    // Without a URL, the default one.
    void reload(const QString &reason, const QString &url = {});
    void setStatus(WebViewLoadStatus status, const QString &message);
    void registerStatusWidget(WebViewLoadStatus status, QWidget *page);
    void updateLoginCookies();

private:
    void slot_loadFinishedWithCode(const QUrl &url, int code);
    void slot_renderProcAbnormalTerminate();
    void slot_loginStatusChanged();

    void notifyLoginStatus(bool logined, const QString &userId, const QString &key);
    void writeLog(const QString &message) const;

    QStackedLayout *m_stack;
    std::map<WebViewLoadStatus, QWidget *> m_statusPages;
    WebViewLoadStatus m_status = WebViewLoadStatus::Reset;
    KxWebViewContainer *m_container = nullptr;
    KWebViewAsynJSObject *m_pageObject = nullptr;
    int m_crashReloads = 0;
    QString m_cookieUpdateHandler;
};
