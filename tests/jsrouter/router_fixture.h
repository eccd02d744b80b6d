#pragma once

#include "jsrouter/widget/web_widget.h"
#include "support/page_server.h"
#include "support/sync_service.h"
#include "support/web_page.h"

#include <knuvcloudmodule/widgets_proxy.h>

class QAbstractButton;

using WebWidget = JsEnvirionment::KJsRouterWebWidget;

inline constexpr char widgetPath[] = "/plm2/mirco-pages/widget";

// The real router, reached through the exported proxy, with its real pages and the service.
class RouterFixture : public testing::Test
{
protected:
    void TearDown() override;

    // Returns the id of the request.
    QString sendAction(const QString &action, const QString &args = {});
    QString sendAction(KNuvCloudWidgetsProxyBase &by, const QString &action,
                       const QString &args = {});
    // Makes the router page open a widget, and waits for the end of its load. By default it shows a
    // page of the profile's own that has just a text field.
    WebWidget *openWidget(QJsonObject arguments = {});
    WebWidget *openForeignWidget();

    // The router page's hidden view, once the page listens.
    QWidget *routerView();
    // The events that the router page has received since it was loaded.
    QJsonArray routerEvents();

    static QList<WebWidget *> widgets();
    static QList<WebWidget *> visibleWidgets();
    static WebWidget *waitForLoadedWidget();
    static QAbstractButton *closeButton(WebWidget *widget);
    static void deleteHosts();

    PageServer server;
    SyncService service;
    KNuvCloudWidgetsProxy proxy{"test"};
};
