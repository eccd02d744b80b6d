#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QUrl>

class KxWebViewJSApiHandler;
class KxWebViewJSContext;

namespace ozmlite {

class WebPage;

// The host's side of the bridge, and the only object that the web channel publishes: script can
// reach its invokables and signals, and nothing else. bridge.js is the other side.
class PageBridge : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void attach(WebPage *page);
    // A new name appears in the next document that loads.
    void setObject(const QString &name, KxWebViewJSApiHandler *object);

    void pushEvent(const QString &event, const QString &json);
    void callFunction(const QString &name, const QString &json);
    void clearListeners();

    Q_INVOKABLE void call(const QString &id, const QString &objectName, const QString &method,
                          const QString &arguments);

signals:
    void message(const QString &kind, const QString &name, const QString &json);

private:
    void installScript();

    QPointer<WebPage> m_page;
    QMap<QString, QPointer<KxWebViewJSApiHandler>> m_objects;
};

} // namespace ozmlite
