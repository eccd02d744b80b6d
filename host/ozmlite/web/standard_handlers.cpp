#include "ozmlite/web/standard_handlers.h"

#include "ozmlite/web/asyn_js_object.h"
#include "ozmlite/web/page_bridge.h"
#include "ozmlite/web/page_server.h"
#include "ozmlite/widgets/draw_helper.h"
#include "ozmlite/widgets/lite_style.h"

namespace {

constexpr char notSupported[] = "not supported";

// Answers first, since the action may destroy the handler.
template<typename Action>
void actOn(QWidget *window, KxWebViewJSContext &context, Action action)
{
    if (!window)
        return context.setError("no window");
    context.setOk();
    std::invoke(action, window);
}

} // namespace

void KxJSApiUtilHandler::createWebWidget(KxWebViewJSContext &context)
{
    context.setError(notSupported);
}

void KxJSApiUtilHandler::innerOpenUrl(KxWebViewJSContext &context)
{
    context.setError(notSupported);
}

void KxJSApiUtilHandler::getServiceAccess(KxWebViewJSContext &context)
{
    if (!jsObject() || !jsObject()->requireSecurityLevel(context, 0))
        return;
    const ozmlite::pageServer::Access access = ozmlite::pageServer::access();
    context.setOk();
    context.setResults({{"url", access.url}, {"token", access.token}});
}

void KxJSApiUtilHandler::getPalette(KxWebViewJSContext &context)
{
    using namespace KDrawHelper;
    QJsonObject colors;
    for (const QString &name : context.getValue("names").toStringList())
        colors[name] = colorToString(getColorFromTheme(CommonPalette, name));
    context.setResult("colors", colors);
    context.setResult("dark", getHintFromTheme(CommonPalette, "is-dark-skin") == 1);
}

void KxJSApiWebviewHandler::minimize(KxWebViewJSContext &context)
{
    actOn(pageWindow(), context, &QWidget::showMinimized);
}

void KxJSApiWebviewHandler::maximize(KxWebViewJSContext &context)
{
    actOn(pageWindow(), context, &QWidget::showMaximized);
}

void KxJSApiWebviewHandler::resize(KxWebViewJSContext &context)
{
    const QSize size = requestedSize(context);
    if (size.isEmpty())
        return context.setError("invalid size");
    actOn(pageWindow(), context, [size](QWidget *window) { resizeAboutCentre(window, size); });
}

void KxJSApiWebviewHandler::show(KxWebViewJSContext &context)
{
    actOn(pageWindow(), context, &QWidget::show);
}

void KxJSApiWebviewHandler::hide(KxWebViewJSContext &context)
{
    actOn(pageWindow(), context, &QWidget::hide);
}

void KxJSApiWebviewHandler::close(KxWebViewJSContext &context)
{
    actOn(pageWindow(), context, &QWidget::close);
}

void KxJSApiWebviewHandler::resizeAboutCentre(QWidget *window, const QSize &size)
{
    const QPoint centre = window->geometry().center();
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(size);
    else
        window->resize(size);
    window->move(window->pos() + centre - window->geometry().center());
}

QSize KxJSApiWebviewHandler::requestedSize(const KxWebViewJSContext &context)
{
    const auto side = [&](const char *key) {
        constexpr int longest = 16384;
        return qBound(0, context.getValue(key).toInt(), longest);
    };
    return KLiteStyle::dpiScaledSize(side("width"), side("height"));
}

void KxJSApiEventHandler::broadcastEventToCurrentWebview(const QString &event, const QString &json)
{
    if (const KxWebView *view = pageView())
        view->bridge()->pushEvent(event, json);
}

void KxJSApiEventHandler::clearEvents()
{
    if (const KxWebView *view = pageView())
        view->bridge()->clearListeners();
}

void KxJSApiNetworkHandler::httpRequestZeph(KxWebViewJSContext &context)
{
    context.setError(notSupported);
}
