/*
 * Opens web widgets and drives them from both sides: through bridge calls, sent as the router's
 * page or as a widget's own page, and through clicks and keys on the windows. Server faults and
 * host settings are put in place before the widget that is to meet them opens. Loading and
 * deletion finish in the event loop, so the tests wait for a status, a script's value or a cleared
 * QPointer. A closed widget may be kept and handed out again under its old id.
 */
#include "router_fixture.h"

#include "jsrouter/widget/background_widget.h"

#include <ozmlite/widgets/lite_clickable_label.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>

namespace {

using WebWidgets = RouterFixture;
using WebWidgetsOnDesktop = RouterFixture;

QJsonObject idOf(const WebWidget *widget)
{
    return {{"id", widget->getWebWidgetId()}};
}

TEST_F(WebWidgets, FailedLoadOffersCloseAndReload)
{
    server.fail(widgetPath);
    WebWidget *widget = openWidget(
        {{"startupurl", PageServer::url(widgetPath, "qoz")}, {"showclosebutton", false}});
    auto *reload = widget->findChild<KLiteClickableLabel *>();
    ASSERT_TRUE(reload && reload->isVisible());
    // The widget was opened with showclosebutton false, so the visible button comes from the
    // failure and has to vanish again once the reload succeeds.
    EXPECT_TRUE(closeButton(widget)->isVisible());

    server.restore(widgetPath);
    QTest::mouseClick(reload, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return widget->status() == WebViewLoadStatus::Loaded; }));
    EXPECT_FALSE(closeButton(widget)->isVisible());

    callBridge(widget, "filePermApprovalLoadError", {{"errorType", 1}});
    EXPECT_TRUE(waitUntil([&] { return reload->isVisible(); }));

    // The keyboard reaches the link, and follows it.
    EXPECT_EQ(reload->focusPolicy(), Qt::TabFocus);
    QTest::keyClick(reload, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return widget->status() == WebViewLoadStatus::Loaded; }));
}

TEST_F(WebWidgets, UnusableAddressAndMissingFileFail)
{
    // The status is read without a wait, so each address must have failed by the time openWidget
    // returns. In the last one %0a is a line break that ends the // comment, which would leave
    // alert(1) as script to run.
    for (const char *url : {"no address", "file:///missing.html", "javascript://x/%0aalert(1)"})
        EXPECT_EQ(openWidget({{"startupurl", url}})->status(), WebViewLoadStatus::LoadFailed)
            << url;
}

TEST_F(WebWidgets, FifthCrashShowsTheFailedPage)
{
    WebWidget *widget = openWidget();
    for (int loads = 2; loads <= 5; ++loads) {
        killRenderProcess(widget);
        // Opening was load one, so the loop covers crashes one to four and loads two to five. The
        // request count comes first because the status may still be the Loaded of the page that
        // crashed.
        ASSERT_TRUE(server.waitFor("/form", loads));
        ASSERT_TRUE(waitUntil([&] { return widget->status() == WebViewLoadStatus::Loaded; }));
    }
    killRenderProcess(widget);
    EXPECT_TRUE(waitUntil([&] { return widget->status() == WebViewLoadStatus::LoadFailed; }));
}

TEST_F(WebWidgetsOnDesktop, TypedTextSurvivesMinimizingButNotHiding)
{
    WebWidget *widget = openWidget();
    const QString field = "document.querySelector('input').value";
    runScript(widget, field + " = 'typed'");
    callBridge(widget, "common.webview.minimize");
    EXPECT_EQ(widget->status(), WebViewLoadStatus::Loaded);
    EXPECT_EQ(runScript(widget, field), "typed");

    // These calls come from the router's page, so they name the widget by id. The empty field
    // after show means that the page was loaded afresh, hence the wait.
    callBridge(routerView(), "common.webview.hide", idOf(widget));
    callBridge(routerView(), "common.webview.show", idOf(widget));
    EXPECT_TRUE(waitForScript(widget, field + " === ''"));
}

TEST_F(WebWidgets, ResizeKeepsTheCentre)
{
    WebWidget *widget = openWidget();
    const QPoint centre = widget->geometry().center();
    callBridge(widget, "common.webview.resize", {{"width", 400}, {"height", 300}});
    EXPECT_EQ(widget->size(), QSize(400, 300));
    // Going from 736 by 556 to 400 by 300, for example, moves the top left corner by 168 and 128,
    // half of each difference.
    EXPECT_EQ(widget->geometry().center(), centre);
    EXPECT_EQ(closeButton(widget)->pos(), QPoint(360, 24));
}

// Every size that a page asks for leaves its window whole on the screen.
TEST_F(WebWidgets, HostileSizesLeaveTheWidgetOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    WebWidget *widget = openWidget();
    const QRect before = widget->geometry();
    for (const QJsonValue &length : hostileLengths) {
        for (const char *side : {"width", "height"}) {
            // The index in the array tells the two kinds apart: the first unusableHostileLengths
            // entries are refused, the rest accepted. The loop must hold length by reference,
            // since a copy's address would lie outside the array.
            const bool usable = &length - hostileLengths >= unusableHostileLengths;
            QJsonObject request{{"width", 400}, {"height", 300}};
            request[side] = length;
            const QJsonObject answer = callBridge(widget, "common.webview.resize", request);
            EXPECT_EQ(answer["callstatus"], usable ? "ok" : "fail");
            EXPECT_TRUE(screen.contains(widget->geometry()))
                << testing::PrintToString(widget->geometry());
            // A refused request changes nothing, not even the side whose length was good.
            if (!usable) {
                EXPECT_EQ(widget->geometry(), before);
            }

            request["id"] = widget->getWebWidgetId();
            callBridge(routerView(), "common.webview.resize", request);
            EXPECT_TRUE(screen.contains(widget->geometry()))
                << testing::PrintToString(widget->geometry());
            widget->setGeometry(before);

            callBridge(widget, "corvane.webwidget.setDragHeight", {{"height", length}});
            request.remove("id");
            request[side] = length;
            WebWidget *opened = openWidget(request);
            // A usable length is cut to the available screen, an unusable one gives way to 736 or
            // 556. Only the side under test is compared, as the other was asked for as 400 or 300.
            const QSize expected = usable ? screen.size() : QSize(736, 556);
            EXPECT_EQ(side == QString("width") ? opened->width() : opened->height(),
                      side == QString("width") ? expected.width() : expected.height());
            EXPECT_TRUE(screen.contains(opened->geometry()));
            opened->close();
        }
    }
}

TEST_F(WebWidgets, PagesAreScaledWithTheirWindowOnEverySite)
{
    configureHost("scale", 1.5);
    for (const char *site : {"qoz", "plus"}) {
        WebWidget *widget =
            openWidget({{"startupurl", PageServer::url(widgetPath, site)}, {"width", 400}});
        // The window takes 400 * 1.5 = 600 pixels while the page still sees 400, because it is
        // scaled by the same factor.
        EXPECT_EQ(widget->width(), 600);
        EXPECT_TRUE(waitForScript(widget, "innerWidth === 400")) << site;
        widget->close();
    }
}

TEST_F(WebWidgets, WindowKeyReplacesAndOneClosedWidgetIsKept)
{
    const QJsonObject oldId = idOf(openWidget({{"winKey", "k"}}));
    const QPointer<WebWidget> first = openWidget({{"winKey", "k"}});
    EXPECT_EQ(widgets().size(), 1);
    EXPECT_EQ(callBridge(routerView(), "common.webview.isExists", oldId)["isExists"], false);

    const QPointer<WebWidget> second = openWidget({{"isModal", false}});
    EXPECT_EQ(callBridge(first, "getExistWebViews")["webviews"].toArray().size(), 2);
    first->close();
    second->close();
    // The second call still has an object to work on because deletion waits for the event loop.
    second->close();
    EXPECT_TRUE(waitUntil([&] { return !second; }));
    EXPECT_TRUE(first);
    EXPECT_TRUE(waitForScript(first, "location.pathname === '/plm2/mirco-pages'"));
}

TEST_F(WebWidgets, ReusedWidgetGetsItsNewParentAndFlags)
{
    WebWidget *opener = openWidget();
    WebWidget *kept = openWidget({{"action", "FilePermissionApproval"}});
    EXPECT_EQ(kept->windowType(), Qt::Tool);
    kept->close();

    const QJsonObject request{{"startupurl", PageServer::url("/form", "qoz")}};
    // The call comes from the opener's page, and the opener becomes the new parent. The answer
    // carries the id of the widget closed above, so that one was reused, with its window type
    // changed from Tool to Dialog.
    const QJsonObject answer = callBridge(opener, "common.util.createWebWidget", request);
    EXPECT_EQ(answer, idOf(kept));
    EXPECT_EQ(kept->parentWidget(), opener);
    EXPECT_EQ(kept->windowType(), Qt::Dialog);
    EXPECT_TRUE(kept->isVisible());
}

TEST_F(WebWidgets, EscapeClosesWithoutTellingTheRouterPage)
{
    WebWidget *widget = openWidget();
    QTest::keyClick(pageInput(widget), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([] { return visibleWidgets().isEmpty(); }));
    EXPECT_EQ(routerEvents(), QJsonArray());
}

TEST_F(WebWidgets, WidgetOutlivesItsHost)
{
    const QPointer<WebWidget> widget = openWidget();
    deleteHosts();
    EXPECT_EQ(callBridge(widget, "notifyActionToJsRouter", {{"type", "x"}})["error_msg"],
              "Js Envirionment not available");
    // With the hosts gone a closed widget is deleted, not kept for reuse.
    closeButton(widget)->click();
    EXPECT_TRUE(waitUntil([&] { return !widget; }));
}

TEST_F(WebWidgets, OversizedCanvasMasksThePageAreaAndTakesItsBackgroundAlong)
{
    configureHost("productSwitches/SupportNuvCloudJsRouterWebWidgetUsingOversizedCanvas", true);
    WebWidget *first = openWidget();
    WebWidget *widget = openWidget();
    const QPointer<QWidget> background =
        qobject_cast<JsEnvirionment::KJsRouterWebWidgetBackgroundWidget *>(widget->parent());
    ASSERT_TRUE(background && background->isVisible());
    EXPECT_EQ(background->geometry(), widget->geometry());

    callBridge(widget, "common.webview.resize", {{"width", 400}, {"height", 300}});
    EXPECT_EQ(widget->size(), QSize(1920, 1080));
    // The window fills the 1920 by 1080 canvas and the mask leaves the page's part, centred: (1920
    // - 400) / 2 = 760 and (1080 - 300) / 2 = 390. The close button moves along, to 760 + 360 and
    // 390 + 24.
    EXPECT_EQ(widget->mask().boundingRect(), QRect(760, 390, 400, 300));
    EXPECT_EQ(closeButton(widget)->pos(), QPoint(1120, 414));

    // The first closed widget is kept, so its background is merely hidden; the second is deleted
    // and its background goes with it.
    first->close();
    widget->close();
    EXPECT_TRUE(waitUntil([&] { return !background && first->parentWidget()->isHidden(); }));
}

} // namespace
