/*
 * Runs two kinds of page in a real browser against the local server and checks the cookies they
 * send, the actions and reports they emit and the answers their bridge gives. ShareWebPage owns
 * its page for the whole test and points it at a path with load, while CompanyPage builds a page
 * in each call of open, so a test can drop one and start another. Bridge calls run as script in
 * the loaded page, so the tests first wait until the web view is displayed. Actions are compared
 * right after the call; what reaches the service is waited for.
 */
#include "share/common/share_source.h"
#include "share/webpages/company_share_widget.h"
#include "support/journals.h"
#include "webpages/web_page_fixture.h"

#include <ozmlite/web/web_view_container.h>

namespace {

// The call it makes while loading adds nothing to actions, so tests can still compare that list as
// a whole.
constexpr char notifyingPage[] = "<script>clientAPI.call('pageNotify')</script>";
constexpr char companyPath[] = "/plm2/mirco-pages/file/";

class ShareWebPage : public WebPageFixture
{
protected:
    ShareWebPage()
    {
        server.serve("/page", notifyingPage);
        watch(page);
    }

    void load(const QString &path)
    {
        page.setPageData({{"web", QJsonObject{{"url", PageServer::url(path)}}}});
        page.show();
    }

    KNuvShareWebPage page{"Page_RealName"};
};

class CompanyPage : public WebPageFixture
{
protected:
    void open(const QByteArray &pageData = R"({"fileInfo": {"fileid": "1001"}})")
    {
        // The new page is built before the assignment destroys the previous one. A test that needs
        // the old page gone first has to reset it.
        page = std::make_unique<KNuvShareCompanyShareWidget>("Page_CompanyShare");
        watch(*page);
        page->setPageData(json(pageData));
        page->show();
    }

    std::unique_ptr<KNuvShareCompanyShareWidget> page;
};

} // namespace

TEST_F(ShareWebPage, FirstRequestIsSignedInAndTheSessionStaysHidden)
{
    load("/page");
    ASSERT_TRUE(waitForWebView(page));

    const QMap<QString, QString> cookies = server.requests("/page").first().cookies;
    EXPECT_EQ(cookies["nuv_sid"], "local-session");
    EXPECT_FALSE(cookies["nuvua"].isEmpty());
    // Scripts cannot see cookies marked HttpOnly. The session reached the server but is absent
    // here, while nuvua is present in both places.
    const QString visibleCookies = runScript(&page, "document.cookie").toString();
    EXPECT_TRUE(visibleCookies.contains("nuvua") && !visibleCookies.contains("nuv_sid"));
    EXPECT_FALSE(readFile("log.jsonl").contains("local-session"));

    // Yields true only if the returned icon path loads as an image in the page. The error handler
    // ends the promise too, so a broken path gives false instead of leaving the script pending.
    EXPECT_TRUE(waitForScript(&page, R"(clientAPI.call('getSkinIcon',
            {icons: [{name: 'close', width: 16, height: 16}]}).then(({data}) => new Promise(done => {
        const image = Object.assign(new Image, {src: data.close.path});
        image.onload = image.onerror = () => done(image.naturalWidth > 0);
    })))"));
}

TEST_F(ShareWebPage, CallsBecomePageActions)
{
    // The load below sets page data again, with the address alone. The file id and name must
    // survive that, because the jump is expected to carry them.
    page.setPageData(json(R"({"fileInfo": {"fileid": "1001", "fname": "plan.docx"}})"));
    load("/page");
    ASSERT_TRUE(waitForWebView(page));

    callBridge(&page, "pageSize", {{"width", 300}, {"height", 200}});
    // A jump without a type produces no action: the list below has one Action_PageJump, which
    // belongs to "member".
    callBridge(&page, "pageJump", {{"type", ""}});
    callBridge(&page, "pageJump", {{"type", "member"}});
    callBridge(&page, "pageNotify", {{"coopStatusChanged", true}, {"fileId", 1001}});
    callBridge(&page, "pageClose");

    EXPECT_EQ(actions, (QStringList{"Action_Resize", "Action_PageJump", "Action_PageClose"}));
    // The page adds its margins to the size asked for: 300 + 48 = 348 and 200 + 42 = 242.
    EXPECT_EQ(actionData["Action_Resize"], json(R"({"width": 348, "height": 242})"));
    EXPECT_EQ(actionData["Action_PageJump"],
              json(R"({"nextPage": "member", "fileid": "1001", "groupid": null,
                       "fname": "plan.docx"})"));
    ASSERT_TRUE(service.waitFor("updateCooperationStatus"));
    // The script sent the id as the number 1001, and the service gets it as text.
    EXPECT_EQ(service.calls("updateCooperationStatus").first().value("fileId"), "1001");

    // Before any web data is set the call answers with an error; afterwards it returns that data
    // with the client version added.
    EXPECT_EQ(callBridge(&page, "getClientData").value("errormsg"), "data empty");
    page.setWebData({{"a", 1}});
    EXPECT_EQ(callBridge(&page, "getClientData").value("result").toObject(),
              json(R"({"a": 1, "clientVersion": "1.0.1"})"));
}

TEST_F(ShareWebPage, HostileSizesAreIgnoredOrFitTheScreen)
{
    load("/page");
    ASSERT_TRUE(waitForWebView(page));
    askForHostileSizes(page, "pageSize");
    // The list is not cleared between rounds, so this counts them together. Unusable lengths add
    // nothing, and each of the others is tried once as width and once as height.
    EXPECT_EQ(actions.count("Action_Resize"), 4);
}

// Whatever reaches the page from its bridge, the page bounds it before it adds its margins.
TEST_F(ShareWebPage, SizeBeyondAnyScreenIsBoundedBeforeTheMarginsAreAdded)
{
    load("/page");
    ASSERT_TRUE(waitForWebView(page));
    askForSizeBeyondAnyScreen(page);
}

TEST_F(ShareWebPage, OnlyATrustedPageOpensAndOnlyWebAddresses)
{
    load("/page");
    ASSERT_TRUE(waitForWebView(page));
    for (const char *url : {"file://localhost/etc/passwd", "javascript://x/%0aalert(1)",
                            "ftp://x/y", "https://example.test/a"}) {
        callBridge(&page, "innerOpenUrl", {{"url", url}});
    }
    // Four calls leave one entry: only the https address passes, the other three are dropped
    // because of their scheme.
    EXPECT_EQ(actions, QStringList{"Action_openInnerUrl"});
    EXPECT_EQ(actionData["Action_openInnerUrl"], json(R"({"url": "https://example.test/a"})"));

    // The same call with an https address is now refused, so the site of the asking page counts as
    // well as the address.
    ASSERT_TRUE(goAbroad(&page, server));
    EXPECT_EQ(callBridge(&page, "innerOpenUrl", {{"url", "https://example.test/b"}})["errormsg"],
              "JumpeExtrenalOperationVaild=false");
    EXPECT_EQ(actions, QStringList{"Action_openInnerUrl"});
}

TEST_F(ShareWebPage, TabSwitchEscapesTheFileIdOfTheNextLoad)
{
    page.setPageData(json(R"({"fileInfo": {"fileid": "1&tab=x"}})"));
    load("/page");
    ASSERT_TRUE(waitForWebView(page));

    callBridge(&page, "pageTabSwitch", {{"tab", "settings"}});
    page.reload();
    ASSERT_TRUE(server.waitFor("/pcsharefile/newSettings"));
    const QUrlQuery query(server.requests("/pcsharefile/newSettings").first().url);
    // Put into the address unescaped, the id "1&tab=x" would end at the ampersand and add a second
    // tab parameter. This lookup returns every value of the name, so the extra "x" would show.
    EXPECT_EQ(query.allQueryItemValues("tab"), QStringList{"settings"});
    EXPECT_EQ(query.queryItemValue("skin"), "white");
}

TEST_F(ShareWebPage, NewAddressAfterALoadErrorShowsThePage)
{
    page.show();
    // Nothing normally listens on port 1, so the connection fails quickly and the page shows its
    // error.
    page.setPageData(json(R"({"web": {"url": "http://127.0.0.1:1/"}})"));
    ASSERT_TRUE(waitForError(page));

    load("/page");
    ASSERT_TRUE(waitUntil([] {
        const QJsonObject stage = lastUsageEvent("share_file_popupprocess");
        return stage["process"] == "marlo_load" && stage["result"] == "success";
    }));
    EXPECT_TRUE(waitForWebView(page));
    // The one report belongs to the failed first address; the successful load adds none.
    EXPECT_EQ(reports.filter("exception show").size(), 1);
}

TEST_F(ShareWebPage, ThreeCrashesReloadAndTheFourthShowsTheError)
{
    load("/page");
    for (int loads = 1; loads <= 4; ++loads) {
        // Waiting for the request of this round makes sure that the reloaded page is hit, not the
        // one that has just crashed. The first three kills each bring another request; the fourth
        // brings the error, and the count stays at 4.
        ASSERT_TRUE(server.waitFor("/page", loads));
        ASSERT_TRUE(waitForWebView(page));
        killRenderProcess(&page);
    }
    EXPECT_TRUE(waitForError(page));
    EXPECT_EQ(server.requests("/page").size(), 4);
}

TEST_F(ShareWebPage, ContactCardRunsThePluginForACompleteRequest)
{
    configureHost("editionSwitches/ContactCardLocal", true);
    configureHost("localConfiguration", QJsonObject{{"Support/contact_card_switch", true}});
    load("/page");
    ASSERT_TRUE(waitForWebView(page));

    EXPECT_EQ(callBridge(&page, "showContactCard", {{"userId", "7"}}).value("callstatus"),
              "invalid param");
    callBridge(&page, "showContactCard", {{"userId", "7"}, {"callFrom", "share"}});
    const QList<QJsonObject> runs = pelo::profile::records("plugins");
    // One run for two calls: the request without callFrom was answered with an error and started
    // nothing.
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.first()["arguments"]["RunningParams"]["userId"], "7");
}

TEST_F(CompanyPage, ShowsTheLinkAndStaysWhenShownAgain)
{
    open();
    ASSERT_TRUE(waitForWebView(*page));
    ASSERT_TRUE(waitUntil([&] { return actions.contains("Action_Resize"); }));
    EXPECT_TRUE(runScript(page.get(), "link.value").toString().contains("/l/"));
    EXPECT_EQ(reports,
              (QStringList{"pageShow show_skeleton", "collaborationResult page_success",
                           "pageShow show_status_success"}));
    EXPECT_EQ(callBridge(page.get(), "corvane.webwidget.getWebWidgetSize").value("width"), 360);

    page->hide();
    page->show();
    // Checked without waiting, so a placeholder put up again on the second show would be noticed.
    EXPECT_EQ(content(*page), "KxWebView");
}

TEST_F(CompanyPage, PageThatReportsBeforeItsLoadEndsIsNotCoveredAgain)
{
    // The script reports the page as finished while the stalled image still holds back the end of
    // the load, which gives the order the test needs.
    server.serve(companyPath, "<script>clientAPI.call('webLoadFinished')</script><img src=/slow>");
    server.stall("/slow");
    open(R"({"fileInfo": {"fileid": "../x?y"}})");
    ASSERT_TRUE(waitForWebView(*page));

    // Created while the image is still stalled, so the end of the load cannot slip by before the
    // spy listens.
    const QSignalSpy finished(page->findChild<KxWebViewContainer *>(),
                              &KxWebViewContainer::loadFinished);
    server.restore("/slow");
    ASSERT_TRUE(waitUntil([&] { return !finished.isEmpty(); }));
    EXPECT_EQ(content(*page), "KxWebView");
    // The slash and the question mark of the id "../x?y" arrive as %2F and %3F, so the id stays
    // one segment of the path and starts no query.
    EXPECT_EQ(runScript(page.get(), "location.pathname"),
              "/plm2/mirco-pages/file/..%2Fx%3Fy/share");
}

TEST_F(CompanyPage, HostileSizesAreIgnoredOrFitTheScreen)
{
    open();
    ASSERT_TRUE(waitForWebView(*page));
    ASSERT_TRUE(waitUntil([&] { return actions.contains("Action_Resize"); }));
    askForHostileSizes(*page, "pageSize");
    askForHostileSizes(*page, "common.webview.resize");
}

TEST_F(CompanyPage, LinksOfAForeignPageOrOfOtherSchemesStayShut)
{
    open();
    ASSERT_TRUE(waitForWebView(*page));
    // Drops what opening the page has recorded, so that the list below holds links alone.
    actions.clear();
    callBridge(page.get(), "common.util.innerOpenUrl", {{"url", "file://localhost/etc/passwd"}});
    callBridge(page.get(), "common.util.innerOpenUrl", {{"url", "http://example.test/"}});
    // Two calls, one entry: the file address is dropped and the http one goes through.
    EXPECT_EQ(actions, QStringList{"Action_openInnerUrl"});

    ASSERT_TRUE(goAbroad(page.get(), server));
    callBridge(page.get(), "common.util.innerOpenUrl", {{"url", "http://example.test/"}});
    // Still the single entry from before: the same http address is ignored once a page of another
    // site asks.
    EXPECT_EQ(actions, QStringList{"Action_openInnerUrl"});
}

TEST_F(CompanyPage, SendAndExportNeedTheRightToDownload)
{
    open();
    ASSERT_TRUE(waitForWebView(*page));

    // Each row replaces the page data, makes one bridge call and names the action and data
    // expected. Empty data does not grant the download, so sending ends in a toast; an explicit
    // download right lets the image export through; a secure file again ends in a toast.
    const struct
    {
        QByteArray pageData;
        QString call;
        QString action;
        QByteArray data;
    } cases[] = {
        {"{}", "sendEntityFile", "Action_ShowErrorToast", R"({"canNotSendFile": true})"},
        {R"({"userAcl": {"download": 1}})", "exportImgPdf", "Action_SetWidgetResult",
         R"({"clickType": "exportPureImgPdfClick", "isClickedFromWebPanel": true})"},
        {R"({"secureFile": true})", "exportPdf", "Action_ShowErrorToast",
         R"({"canNotDownloadFile": true})"},
    };
    for (const auto &test : cases) {
        page->setPageData(json(test.pageData));
        // Two rows expect the same toast action, so an old entry must not remain to stand in for a
        // missing one.
        actionData.clear();
        callBridge(page.get(), test.call);
        EXPECT_EQ(actionData[test.action], json(test.data)) << test.call.toStdString();
    }
}

TEST_F(CompanyPage, NextPageAdoptsTheBrowserUnlessTheAddOnIsMissing)
{
    // A page opened from a document keeps its browser to itself.
    const struct
    {
        bool withAddOn;
        ShareEnum::ShareSource source;
        bool adopted;
    } cases[] = {{false, ShareEnum::StartPage, false},
                 {true, ShareEnum::StartPage, true},
                 {true, ShareEnum::RozuraVadiv, false}};

    for (const auto &[withAddOn, source, adopted] : cases) {
        SCOPED_TRACE(source);
        configureHost("unavailable/libraries", !withAddOn);
        KNuvShare::setCurrentShareSource(source);
        open();
        ASSERT_TRUE(waitForWebView(*page));
        // Becomes null if the browser is destroyed with its page, so a new browser that happens to
        // get the same memory address is not taken for the first.
        const QPointer<KxWebViewContainer> first = page->findChild<KxWebViewContainer *>();

        // The first page has to be gone before open builds the second, or it would still hold its
        // browser at that time.
        page.reset();
        open();
        ASSERT_TRUE(waitForWebView(*page));
        EXPECT_EQ(page->findChild<KxWebViewContainer *>() == first, adopted);
        // Holds for a new browser and an adopted one alike: the bridge has to answer for the page
        // that shows it now.
        EXPECT_EQ(callBridge(page.get(), "corvane.webwidget.getWebWidgetSize").value("width"), 360);
        // Leaves no page alive while the next row changes the library switch and the share source.
        page.reset();
    }
}
