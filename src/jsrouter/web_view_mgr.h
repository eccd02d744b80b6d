#pragma once

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class QWidget;

namespace JsEnvirionment {

class KJsRouterWebWidget;

// Creates and finds the web widgets of one router host, and keeps one closed widget for reuse.
// Open widgets may outlive it.
class KJsRouterWebViewMgr : public QObject
{
    Q_OBJECT

public:
    explicit KJsRouterWebViewMgr(QObject *parent);
    ~KJsRouterWebViewMgr() override;

    // The arguments are those of "common.util.createWebWidget". The caller shows the widget.
    KJsRouterWebWidget *createWebWidget(QWidget *parent, const QVariantMap &args);

    // Each tells whether there is such a widget.
    bool minimizeWebView(const QString &id);
    bool maximizeWebView(const QString &id);
    bool resizeWebView(const QString &id, const QSize &size);
    bool showWebView(const QString &id);
    bool hideWebView(const QString &id);
    bool closeWebView(const QString &id);
    bool closeWebViewByWinKey(const QString &winKey);
    bool isWebViewExists(const QString &id) const;
    bool notifyWebViewClose(const QString &id);

    void closeAllWebViews();
    // Forgets a widget without closing it.
    void removeWebView(const QString &id);
    // From id to startup URL.
    QMap<QString, QString> getExistWebViews() const;
    void notifyWebViewAction(const QString &action, const QJsonObject &data, const QString &source);

    static bool isModalAction(const QString &action);
    // Keeps the name of the caller's modal window for the action's next widget.
    bool addModalConnectName(const QString &action, const QString &name);
    void startModalClient(const QVariantMap &args, KJsRouterWebWidget *widget);
    void setModalResult(const QString &text) { m_modalResult = text; }

signals:
    void sig_notifyWebViewClose(const QString &id);
    void sig_notifyWebViewAction(const QString &action, const QJsonObject &data,
                                 const QString &source);
    // A widget has closed, and no other is open.
    void sig_lastWebViewClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct WebViewRecord
    {
        QString startupUrl;
        QString winKey;
        QPointer<KJsRouterWebWidget> widget;
    };

    KJsRouterWebWidget *obtainWebWidget(QWidget *parent);
    QString registerWebWidget(KJsRouterWebWidget *widget, const QString &startupUrl,
                              const QString &winKey);
    void reclaim(KJsRouterWebWidget *widget);
    template<typename Operation>
    bool withWidget(const QString &id, Operation operation);

    QMap<QString, WebViewRecord> m_webViews;
    QPointer<KJsRouterWebWidget> m_reclaimed;
    QMap<QString, QString> m_modalConnectNames;
    QString m_modalResult;
};

} // namespace JsEnvirionment
