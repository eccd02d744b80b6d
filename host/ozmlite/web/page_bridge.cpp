/*
 * Carries calls from page script to the host's objects, and events from the host to script. A call
 * arrives over the web channel, waits for a turn of the event loop, is matched by name to a method
 * of a handler, and fills a context whose result goes back as an "answer" message with the call's
 * id. Events and callbacks leave through the same signal. The injected script lists the names of
 * the objects, so it is rebuilt when they are set.
 */
#include "ozmlite/web/page_bridge.h"

#include "ozmlite/app/json_helper.h"
#include "ozmlite/web/js_api_handler.h"
#include "ozmlite/web/web_page.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace ozmlite {
namespace {

constexpr char contextType[] = "KxWebViewJSContext&";

QString resourceText(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

QMetaMethod pageMethod(const QObject &handler, const QByteArray &name)
{
    const QMetaObject *type = handler.metaObject();
    // Searched from the end, so that a subclass's method is found before one of the same name in
    // its base.
    for (int index = type->methodCount() - 1; index >= 0; --index) {
        const QMetaMethod method = type->method(index);
        if (method.name() == name && method.access() == QMetaMethod::Public
            && method.methodType() != QMetaMethod::Signal
            && method.parameterTypes() == QByteArrayList{contextType})
            return method;
    }
    return {};
}

void invoke(KxWebViewJSApiHandler *object, const QString &method, KxWebViewJSContext &context)
{
    QObject *handler = object ? object->findHandler(method) : nullptr;
    // Only the part after the last dot names the method: "common.util.open" becomes "open".
    const QMetaMethod target =
        handler ? pageMethod(*handler, method.section('.', -1).toUtf8()) : QMetaMethod();
    if (!target.isValid())
        return context.setError("unknown method " + method);
    // The call must be direct: the context lives on the caller's stack, and its result is read as
    // soon as this returns.
    target.invoke(handler, Qt::DirectConnection, QGenericArgument(contextType, &context));
}

QString answer(KxWebViewJSApiHandler *object, const QString &method, const QString &arguments,
               const QUrl &pageUrl)
{
    const QJsonDocument parsed = QJsonDocument::fromJson(arguments.toUtf8());
    KxWebViewJSContext context(parsed.object(), pageUrl);
    if (parsed.isObject())
        invoke(object, method, context);
    else
        context.setError("invalid arguments");
    return JsonHelper::convertQJsonToString(JsonHelper::convertJsonCppToQJson(context.result()));
}

} // namespace

void PageBridge::attach(WebPage *page)
{
    m_page = page;
    auto *channel = new QWebChannel(page);
    channel->registerObject("host", this);
    page->setWebChannel(channel);
    installScript();
}

void PageBridge::setObject(const QString &name, KxWebViewJSApiHandler *object)
{
    if (object)
        m_objects.insert(name, object);
    else
        m_objects.remove(name);
    installScript();
}

void PageBridge::pushEvent(const QString &event, const QString &json)
{
    emit message("event", event, json);
}

void PageBridge::callFunction(const QString &name, const QString &json)
{
    emit message("callback", name, json);
}

void PageBridge::clearListeners()
{
    emit message("clearListeners", {}, {});
}

// The page's address is taken now, not when the method runs, so that a navigation in between does
// not change which page the call is judged by.
void PageBridge::call(const QString &id, const QString &objectName, const QString &method,
                      const QString &arguments)
{
    // The method may destroy the view, which the engine does not survive while it is on the stack.
    const auto run = [=, pageUrl = m_page->documentUrl()] {
        // The method may destroy this bridge too, and then nothing is left to emit the answer.
        const QPointer<PageBridge> alive(this);
        const QString text = answer(m_objects.value(objectName), method, arguments, pageUrl);
        if (alive)
            emit message("answer", id, text);
    };
    QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
}

void PageBridge::installScript()
{
    // Objects may be set before attach(), which then installs the script with their names.
    if (!m_page)
        return;

    static const QString library = resourceText(":/qtwebchannel/qwebchannel.js") + '\n'
        + resourceText(":/ozmlite/web/bridge.js");
    const QString names = QJsonDocument(QJsonArray::fromStringList(m_objects.keys())).toJson();

    constexpr char scriptName[] = "ozmlite-bridge";
    QWebEngineScript script;
    script.setName(scriptName);
    // Both texts are put in at once, so that a "%2" inside the library would stay as it is.
    script.setSourceCode(QString("(() => {%1\ninstallBridge(%2);})();").arg(library, names));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    // The collection keeps scripts of one name side by side, so the earlier one has to go, or both
    // would run in the next document.
    for (const QWebEngineScript &earlier : m_page->scripts().findScripts(scriptName))
        m_page->scripts().remove(earlier);
    m_page->scripts().insert(script);
}

} // namespace ozmlite
