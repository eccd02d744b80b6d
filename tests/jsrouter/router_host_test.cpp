/*
 * Sends actions to the router, drives its page and widgets through their script bridge, and checks
 * what reaches the page, the caller, the page server and the profile's records. The fixture
 * supplies the proxy and the helpers that open widgets; the approval test does without it, since
 * its request comes from another process. Sign-in state and settings are changed through
 * configureHost, and the tests then wait for the signal or script state that shows the change has
 * arrived. Checks made without a wait are deliberate: they require the effect to be there when the
 * call returns.
 */
#include "router_fixture.h"

#include "support/host_process.h"
#include "support/journals.h"
#include "widgetservice/modal/window_modal.h"
#include "zephclient/zeph_util.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QWindow>

#include <functional>

namespace {

using RouterHost = RouterFixture;

// The spy is set up before the setting changes, so a signal sent at once is not missed. The value
// must differ from the current one, or no change is signalled and the wait fails. A failed
// ASSERT_TRUE leaves just this helper, not the test that called it.
void setSignedIn(bool signedIn)
{
    QSignalSpy changes(KZephUtil::instance(), &KZephUtil::sig_loginStatusChanged);
    configureHost("account/signedIn", signedIn);
    ASSERT_TRUE(waitUntil([&] { return !changes.isEmpty(); }));
}

TEST_F(RouterHost, NewestActionReachesColdPageWhichHearsOfTheCloseButton)
{
    // Two actions go out before the page has loaded. The comparison of all events at the end shows
    // that CreateTeam alone was delivered and QuitTheTeam was dropped.
    sendAction("QuitTheTeam");
    sendAction("CreateTeam", R"({"n":1})");
    WebWidget *widget = waitForLoadedWidget();
    const QString id = widget->getWebWidgetId();
    EXPECT_EQ(widget->size(), QSize(736, 556));
    EXPECT_THAT(id.toStdString(), testing::MatchesRegex("[0-9A-F]{32}"));

    // The widget must be out of sight as soon as the click returns. The page hears of it as a
    // "closed" event that carries the widget's id.
    closeButton(widget)->click();
    EXPECT_TRUE(visibleWidgets().isEmpty());
    const QJsonObject action =
        json(R"({"type": "CreateTeam", "data": {"n": 1}, "source": "test", "company": false})");
    EXPECT_EQ(routerEvents(), QJsonArray({action, QJsonObject{{"closed", id}}}));
}

TEST_F(RouterHost, SignOutClosesWidgetsAndEmptiesTheSessionCookie)
{
    WebWidget *widget = openWidget();
    openWidget();
    // The server sees the session cookie in the request, while the page's own script must not find
    // it in document.cookie, where the version cookie does show.
    EXPECT_EQ(server.requests("/form").first().cookies["nuv_sid"], "local-session");
    const QString visibleCookies = runScript(widget, "document.cookie").toString();
    EXPECT_TRUE(visibleCookies.contains("web_widget_api_version=1.1.0"));
    EXPECT_FALSE(visibleCookies.contains("local-session"));

    setSignedIn(false);
    EXPECT_TRUE(visibleWidgets().isEmpty());
    openWidget();
    const auto cookies = server.requests("/form").last().cookies;
    // The two values are joined so that one comparison covers both: the sum is empty only if
    // neither cookie holds anything. A cookie that is missing altogether reads as empty too.
    EXPECT_EQ(cookies["nuv_sid"] + cookies["nuv_sids"], "");
}

TEST_F(RouterHost, ActionSentDuringTheReloadAfterSignInArrives)
{
    routerView();
    setSignedIn(false);
    configureHost("account/companyId", "7");
    // Lives as long as the test body and takes the connection with it, so the lambda cannot run
    // with a fixture that is gone. It is connected after the sign-out, so the action is not sent
    // for that change.
    const QObject context;
    QObject::connect(KZephUtil::instance(), &KZephUtil::sig_loginStatusChanged, &context,
                     [this] { sendAction("TeamSettings"); });
    setSignedIn(true);

    waitForLoadedWidget();
    EXPECT_EQ(runScript(routerView(), "location.search"), "?company_id=7");
    const QJsonObject action =
        json(R"({"type": "TeamSettings", "data": {}, "source": "test", "company": true})");
    // One entry proves that the action arrived once, although it was sent while the status signal
    // was still being delivered. With the company id 7 set, "company" is true, unlike in the first
    // test.
    EXPECT_EQ(routerEvents(), QJsonArray{action});
}

TEST_F(RouterHost, SessionIdGoesOnlyToTheSitesThatGetItsCookie)
{
    // Has the page register a callback, provokes an update and returns the key that the callback
    // was told. The id serves as the new setting because it differs from widget to widget, so each
    // call is a change. The trailing 0 makes the script's result a number instead of a function.
    const auto keyToldTo = [](WebWidget *widget) {
        runScript(widget, "window.onLogin = message => window.told = message, 0");
        callBridge(widget, "registerCookieUpdateHandler", {{"callback", "onLogin"}});
        configureHost("domains/changed", widget->getWebWidgetId());
        EXPECT_TRUE(waitForScript(widget, "told.logined === 1 && told.userid === '100'"));
        return runScript(widget, "told.nuvkey").toString();
    };
    EXPECT_EQ(keyToldTo(openWidget()), "local-session");
    EXPECT_EQ(keyToldTo(openWidget({{"startupurl", PageServer::url("/form", "get")}})), "");
    EXPECT_EQ(keyToldTo(openForeignWidget()), "");
}

constexpr auto routerType =
    KNuvCloudWidgetsProxy::WidgetType::KNuvCloudWidgetType_JsRouterHostWindow;

QWindowList visibleWindows()
{
    QWindowList windows = QGuiApplication::allWindows();
    windows.erase(std::remove_if(windows.begin(), windows.end(), std::not_fn(&QWindow::isVisible)),
                  windows.end());
    return windows;
}

// The suite keeps one hidden host, made by createWidget, and closes it with the rest of its
// windows.
TEST_F(RouterHost, CreatedHostClosedByItsCallerTakesItsWidgetsAndGivesItsResult)
{
    using KNuvCloudWidgetsGlobalDef::WidgetProcessMode_InProcess;

    const struct
    {
        const char *name;
        // Takes the pointer by reference because the shutdown case destroys the proxy itself. The
        // other two leave it alive until the end of the loop's pass.
        std::function<void(std::unique_ptr<KNuvCloudWidgetsProxy> &)> close;
    } closers[] = {
        {"closeWidget",
         [](auto &caller) { caller->closeWidget(routerType, WidgetProcessMode_InProcess); }},
        {"closeAllWidgets",
         [](auto &caller) { caller->closeAllWidgets(WidgetProcessMode_InProcess); }},
        // What a host does before its application object goes.
        {"shutdown",
         [](auto &caller) {
             caller->closeAllWidgets(WidgetProcessMode_InProcess);
             caller.reset();
             // The dialogs are gathered first and deleted afterwards, since deleting changes the
             // list of top-level widgets. If one deletion takes another dialog with it, that
             // pointer reads null, and deleting null does nothing.
             QList<QPointer<QWidget>> dialogs;
             for (QWidget *widget : QApplication::topLevelWidgets()) {
                 if (qobject_cast<QDialog *>(widget) && !widget->parent())
                     dialogs.append(widget);
             }
             for (const QPointer<QWidget> &dialog : qAsConst(dialogs))
                 delete dialog.data();
         }},
    };
    for (const auto &closer : closers) {
        SCOPED_TRACE(closer.name);
        auto caller = std::make_unique<KNuvCloudWidgetsProxy>("suite");
        QStringList closedIds;
        QList<QJsonObject> results;
        caller->registerHandleWidgetCloseResultFunc(
            [&](auto type, const QString &id, auto, const QJsonObject &result) {
                EXPECT_EQ(type, routerType);
                closedIds.append(id);
                results.append(result);
            });
        const QString id = sendAction(*caller, "CreateTeam");
        waitForLoadedWidget();

        closer.close(caller);
        // No window may be visible once the closing returns, and the one result must have come by
        // then. The destruction of the widgets may take longer, so that check waits; it also lets
        // the next pass start without a host.
        EXPECT_THAT(visibleWindows(), testing::IsEmpty());
        EXPECT_EQ(closedIds, QStringList{id});
        EXPECT_EQ(results, QList<QJsonObject>{QJsonObject()});
        EXPECT_TRUE(waitUntil([] { return QApplication::topLevelWidgets().isEmpty(); }))
            << QApplication::topLevelWidgets().value(0)->metaObject()->className();
    }
}

TEST_F(RouterHost, KilledPageIsReloadedAndTakesActions)
{
    QWidget *view = routerView();
    // Marks the old document. A reloaded page starts with a fresh global object, so the mark's
    // absence together with a filled "received" shows that the new page is up.
    runScript(view, "window.isOld = true");
    killRenderProcess(view);
    ASSERT_TRUE(waitForScript(view, "!window.isOld && received"));

    sendAction("CreateTeam");
    EXPECT_EQ(waitForLoadedWidget()->status(), WebViewLoadStatus::Loaded);
}

TEST_F(RouterHost, PageObjectAnswers)
{
    // Only the width is given, so the size asked for in the first row is 400 by the default height
    // of 556.
    WebWidget *widget = openWidget({{"width", 400}});
    const struct
    {
        const char *method;
        const char *arguments;
        const char *answer;
    } calls[] = {
        {"corvane.webwidget.getWebWidgetSize", "{}",
         R"({"callstatus": "ok", "width": 400, "height": 556})"},
        {"notifyActionToJsRouter", "{}",
         R"({"callstatus": "error", "error_msg": "type is empty"})"},
        {"openBrowserPage", "{}", R"({"callstatus": "error", "error_msg": "url is empty"})"},
        {"openBrowserPage", R"({"url": "/etc/passwd"})",
         R"({"callstatus": "error", "error_msg": "url is invalid"})"},
        {"sendCommand", R"({"cmd": "x"})",
         R"({"result": "error", "errormsg": "Unable to process this command"})"},
        {"filePermApprovalLoadError", R"({"errorType": 2})", R"({"status": false})"},
        {"submitDownloadRequestResult", R"({"responseType": "2"})", R"({"status": true})"},
        {"common.webview.isExists", "{}", R"({"callstatus": "fail", "isExists": false})"},
        {"common.webview.close", R"({"id": "unknown"})", R"({"callstatus": "fail"})"},
        {"common.network.httpRequestZeph", "{}", "{}"},
        {"onRoamingBoxChanged", "{}", "{}"},
        {"showUserIdentityVerifyDialog", "{}", "{}"},
        {"notifyActionToJsRouter", R"({"type": "ItemCopyTo"})", "{}"},
    };
    for (const auto &call : calls)
        EXPECT_EQ(callBridge(widget, call.method, json(call.arguments)), json(call.answer))
            << call.method;

    // An answer of {} says nothing of what a call did, so the effects are checked apart: two
    // records of dialogs, and the ItemCopyTo action as the page's last event. The call without a
    // type must have added none after it.
    EXPECT_TRUE(waitUntil([] { return pelo::profile::records("dialogs").size() == 2; }));
    EXPECT_EQ(routerEvents().last(),
              json(R"({"type": "ItemCopyTo", "data": {}, "source": "", "company": false})"));
}

TEST_F(RouterHost, ForeignPageCanStartNothing)
{
    WebWidget *widget = openForeignWidget();
    const QString secret = writeFile("secret.html");
    // One set of arguments serves all the methods below; a method is refused before its own
    // arguments matter, which the common error message shows.
    const QJsonObject arguments{{"files", QJsonArray{secret}}, {"taskId", "1"}, {"type", "x"}};
    for (const char *method :
         {"corvane.transfer.uploadLocalFile", "corvane.transfer.uploadFileDrag",
          "corvane.transfer.callFileUploader", "corvane.transfer.callFileDownload",
          "corvane.transfer.exportFiles", "corvane.transfer.cancelUploadTask",
          "corvane.transfer.fileDownloadListener", "notifyActionToJsRouter", "openBrowserPage"}) {
        EXPECT_EQ(callBridge(widget, method, arguments)["errormsg"],
                  "JumpeExtrenalOperationVaild=false")
            << method;
    }
    callBridge(widget, "common.util.createWebWidget", {{"startupurl", "file://" + secret}});

    EXPECT_EQ(widgets().size(), 1);
    EXPECT_EQ(service.count("batchUploadFileListToAnyExistedPath"), 0);
    EXPECT_THAT(loggedLines(),
                testing::Contains("JsEnvirionment::KJsRouterWebViewAsynJSObject::openBrowserPage("
                                  "return, reason=JumpeExtrenalOperationVaild is false)"));
}

// The addresses that the page browser has been started on.
QStringList browserPages()
{
    // The page's address is the command's second argument, and what follows its first question
    // mark is JSON in Base64. An address made of "p?" and the encoded {"url": "u"} yields "u".
    QStringList urls;
    for (const QJsonObject &command : pelo::profile::records("commands")) {
        const QString page = command["arguments"][1].toString();
        urls << json(QByteArray::fromBase64(page.section('?', 1).toLatin1()))["url"].toString();
    }
    return urls;
}

TEST_F(RouterHost, PageBrowserShowsOnlyWebAddressesThatATrustedPageGives)
{
    const QStringList others = {"file://localhost/etc/passwd", "javascript://x/%0aalert(1)",
                                "ftp://x/y"};
    const QStringList web = {"http://example.test/a", "https://example.test/b"};
    WebWidget *foreign = openForeignWidget();
    for (const QString &url : others + web) {
        EXPECT_EQ(callBridge(foreign, "common.util.innerOpenUrl", {{"url", url}})["errormsg"],
                  "JumpeExtrenalOperationVaild=false");
        callBridge(foreign, "openBrowserPage", {{"url", url}});
    }
    // The answers of openBrowserPage were not looked at in the loop; the empty record covers both
    // methods for all five addresses.
    EXPECT_EQ(browserPages(), QStringList());

    WebWidget *trusted = openWidget();
    for (const QString &url : others) {
        callBridge(trusted, "common.util.innerOpenUrl", {{"url", url}});
        EXPECT_EQ(callBridge(trusted, "openBrowserPage", {{"url", url}})["error_msg"],
                  "url is invalid")
            << url.toStdString();
    }
    EXPECT_EQ(browserPages(), QStringList());
    for (const QString &url : web) {
        callBridge(trusted, "common.util.innerOpenUrl", {{"url", url}});
        EXPECT_EQ(callBridge(trusted, "openBrowserPage", {{"url", url}})["callstatus"], "ok");
    }
    // Each web address appears twice in a row, once for innerOpenUrl and once for openBrowserPage.
    EXPECT_EQ(browserPages(), QStringList({web[0], web[0], web[1], web[1]}));
}

// Receives the approval's result through a slot that startServer is given by name, so renaming
// take() breaks the test without a compile error. As the class is declared in a source file, the
// moc output has to be included at the end.
class ModalParent : public QWidget
{
    Q_OBJECT

public:
    QStringList results;

private slots:
    void take(const QString &result) { results << result; }
};

TEST(RouterApproval, CallerInAnotherProcessHearsOnlyOfItsOwnSubmission)
{
    PageServer server;
    HostProcess host;
    ModalParent parent;
    parent.show();
    // Serves a page that runs the given script, closes its widget and then fetches "/closed",
    // which tells the test that the script got to its end. Without a caller the connection name
    // stays empty, so the submission has nobody to go to.
    const auto approve = [&](const QString &script, bool withCaller) {
        server.serve(widgetPath,
                     "<script>(async () => {" + script
                         + "await clientAPI.call('common.webview.close'); fetch('/closed');"
                           "})()</script>");
        QString name;
        if (withCaller)
            KWindowModal::instance()->startServer(&parent, name, &parent, "take", 60000, true,
                                                  true);
        const QJsonObject ext{{"action", "FilePermissionApproval"}, {"modalConnectName", name}};
        host.send({{"op", "create"}, {"type", 6}, {"ext", ext}});
    };
    const QString submit =
        "await clientAPI.call('submitDownloadRequestResult', {responseType: 2});";
    // The page must outlive its window, to say that it has closed.
    configureHost("productSwitches/SupportNuvCloudJsRouterWebWidgetLoadDefaultOnClose", false);

    approve(submit, true);
    ASSERT_TRUE(waitUntil([&] { return parent.results.size() == 1; }));
    EXPECT_EQ(json(parent.results[0].toUtf8()),
              json(R"({"text": "submission successful", "type": "2"})"));
    ASSERT_TRUE(server.waitFor("/closed"));

    // Nobody fetches this result.
    approve(submit, false);
    ASSERT_TRUE(server.waitFor("/closed", 2));

    approve({}, true);
    ASSERT_TRUE(waitUntil([&] { return parent.results.size() == 2; }));
    // An empty result stands for a widget closed without a submission. Had the submission without
    // a caller reached this parent, it would be found at this index instead.
    EXPECT_EQ(parent.results[1], "");
}

} // namespace

#include "router_host_test.moc"
