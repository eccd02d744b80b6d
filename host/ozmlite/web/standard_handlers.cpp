#include "ozmlite/web/standard_handlers.h"

#include "ozmlite/app/page_server.h"
#include "ozmlite/web/asyn_js_object.h"
#include "ozmlite/web/page_bridge.h"
#include "ozmlite/widgets/draw_helper.h"
#include "ozmlite/widgets/lite_style.h"

#include <QGuiApplication>
#include <QScreen>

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
    // A page asks again when its calls find the server gone: one is brought back meanwhile.
    ozmlite::pageServer::keepRunning();
    const ozmlite::pageServer::Access access = ozmlite::pageServer::servingAccess();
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
    const QSize size = requestedSize(context, pageWindow());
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

    QRect place = window->geometry();
    place.moveCenter(centre);
    // Grown past an edge of the screen, the window comes back, where it can still be moved.
    if (const QScreen *screen = window->screen()) {
        const QRect room = screen->availableGeometry();
        place.moveLeft(
            std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())));
        place.moveTop(
            std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height())));
    }
    window->move(window->pos() + place.topLeft() - window->geometry().topLeft());
}

QSize KxJSApiWebviewHandler::requestedSize(const KxWebViewJSContext &context, const QWidget *window)
{
    // No larger than the screen, where the window could no longer be moved or closed.
    const QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableSize() / KLiteStyle::dpiScaled(1) : QSize();
    const auto side = [&](const char *key, int longest) {
        bool isNumber = false;
        const double length = context.getValue(key).toDouble(&isNumber);
        return isNumber && length >= 1 ? int(std::min(length, double(longest))) : 0;
    };
    // Scaled back, a side may come out a pixel longer than the screen's.
    const QSize size =
        KLiteStyle::dpiScaledSize(side("width", room.width()), side("height", room.height()));
    return screen ? size.boundedTo(screen->availableSize()) : size;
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
