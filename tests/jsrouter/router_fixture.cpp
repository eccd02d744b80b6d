/*
 * Drives the router through its proxy and through its page's script, and finds the resulting
 * windows among the application's top-level widgets. An action sent when no host exists brings one
 * up with its page, and calls on that page's bridge open widgets, which are then found by id. No
 * list of hosts or widgets is kept: a query walks the live widgets again, so a pointer from an
 * earlier one may be stale once events have run.
 */
#include "router_fixture.h"

#include "jsrouter/router_host.h"

#include <QAbstractButton>
#include <QApplication>

namespace {

template<typename Window>
QList<Window *> windowsOf()
{
    QList<Window *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget))
            windows << window;
    }
    return windows;
}

// A failed load counts as an end too, so a wait does not run into its timeout over it. A test that
// needs a good load has to check the status itself.
bool hasEndedLoad(const WebWidget *widget)
{
    return widget->status() == WebViewLoadStatus::Loaded
        || widget->status() == WebViewLoadStatus::LoadFailed;
}

} // namespace

void RouterFixture::TearDown()
{
    // The hosts go before the widgets are listed, so a widget that is destroyed along with its
    // host is not touched by the loop.
    deleteHosts();
    for (WebWidget *widget : widgets())
        widget->close();
    EXPECT_TRUE(waitUntil([] { return widgets().isEmpty(); }));
}

QString RouterFixture::sendAction(const QString &action, const QString &args)
{
    return sendAction(proxy, action, args);
}

QString RouterFixture::sendAction(KNuvCloudWidgetsProxyBase &by, const QString &action,
                                  const QString &args)
{
    KNuvCloudWidgetsProxy::ShowWidgetArg request;
    request.widgetType = KNuvCloudWidgetsProxy::WidgetType::KNuvCloudWidgetType_JsRouterHostWindow;
    request.extMap = {{"action", action}, {"args", args}, {"source", "test"}};
    return by.createWidget(nullptr, KNuvCloudWidgetsGlobalDef::WidgetProcessMode_InProcess,
                           request);
}

WebWidget *RouterFixture::openWidget(QJsonObject arguments)
{
    if (!arguments.contains("startupurl")) {
        server.serve("/form", "<input>");
        arguments["startupurl"] = PageServer::url("/form", "qoz");
    }
    const QJsonValue id = callBridge(routerView(), "common.util.createWebWidget", arguments)["id"];
    for (WebWidget *widget : widgets()) {
        // An answer without an id gives an empty string here; if no widget matches, the function
        // throws rather than return null.
        if (widget->getWebWidgetId() == id.toString()) {
            EXPECT_TRUE(waitUntil([&] { return hasEndedLoad(widget); }));
            return widget;
        }
    }
    throw std::runtime_error("no widget was opened");
}

WebWidget *RouterFixture::openForeignWidget()
{
    server.serve("/foreign", "<p>Elsewhere");
    QUrl url(PageServer::url("/foreign"));
    url.setHost("127.0.0.1");
    return openWidget({{"startupurl", url.toString()}});
}

QWidget *RouterFixture::routerView()
{
    // An action without a name starts the page and is never delivered.
    if (windowsOf<JsEnvirionment::KJsRouterHost>().isEmpty())
        sendAction({});
    QWidget *view = windowsOf<KxWebView>().value(0);
    EXPECT_TRUE(waitForScript(view, "received && await clientAPI.call('webNotify')"));
    return view;
}

QJsonArray RouterFixture::routerEvents()
{
    return runScript(routerView(), "received").toArray();
}

QList<WebWidget *> RouterFixture::widgets()
{
    return windowsOf<WebWidget>();
}

// A closed widget may live on hidden for reuse: widgets() still lists it, this does not.
QList<WebWidget *> RouterFixture::visibleWidgets()
{
    QList<WebWidget *> visible = widgets();
    visible.erase(std::remove_if(visible.begin(), visible.end(), std::mem_fn(&QWidget::isHidden)),
                  visible.end());
    return visible;
}

WebWidget *RouterFixture::waitForLoadedWidget()
{
    if (!waitUntil([] { return !visibleWidgets().isEmpty() && hasEndedLoad(visibleWidgets()[0]); }))
        throw std::runtime_error("no widget was opened");
    return visibleWidgets().first();
}

QAbstractButton *RouterFixture::closeButton(WebWidget *widget)
{
    return widget->findChild<QAbstractButton *>("closeButton", Qt::FindDirectChildrenOnly);
}

void RouterFixture::deleteHosts()
{
    qDeleteAll(windowsOf<JsEnvirionment::KJsRouterHost>());
}
