/*
 * Loads pages from a local test server into a web view and compares the log of each load with the
 * exact lines expected, so that a missing, doubled or late signal shows up. The server can serve a
 * page, fail a path, leave a request unanswered or be killed, and most failures are made by
 * combining these. Tests that call loadURL directly clear the log themselves and then use
 * waitForEnd; open does both. Cookies, links that leave the view, window dragging and the script
 * error log are covered as well.
 */
#include "browser.h"
#include "core/web_cookies.h"
#include "support/journals.h"

#include <ozmlite/app/page_server.h>
#include <ozmlite/web/cef_view_widget.h>
#include <pages/rendezvous.h>

#include <QDesktopServices>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

using testing::ElementsAre;

namespace {

// Every test starts with a server that has "/page". The server is declared first and so is
// destroyed after the browser that loads from it.
class Loading : public testing::Test
{
protected:
    Loading() { server.serve("/page", "<p>page"); }

    PageServer server;
    Browser browser;
    KxWebViewContainer *container = browser.container;
};

// Receives the addresses that would go to the desktop. QDesktopServices calls the slot by its
// name, so it has to be known to the meta-object system.
class Desktop : public QObject
{
    Q_OBJECT

public:
    QStringList opened;
    Q_SLOT void open(const QUrl &url) { opened << url.toString(); }
};

TEST_F(Loading, FirstRequestCarriesTheCookiesSetAtBrowserCreated)
{
    using namespace KCloudModuleUtil;
    const QString site = "http://marlo.localhost";
    // The cookies are set in the signal's handler, before the first request leaves; set after open
    // they would miss it.
    QObject::connect(container, &KxWebViewContainer::browserCreated, [&] {
        setWebCookie(container, site, sessionCookie("secret", false));
        setWebCookie(container, site, userAgentCookie("agent", false));
        KMultiLangHelper::setLangCookie(container, site);
        // The store rejects this one, which must not hold up the load.
        setWebCookie(container, site, {"rejected", "1", true});
    });
    browser.open(server.url("/page"));

    // With the host's own, by which the page server knows its browser, on each of its sites.
    const QString mark = pages::browserMark(ozmlite::pageServer::access().token.toLatin1());
    const QMap<QString, QString> all{{"nuv_sid", "secret"},
                                     {"nuvua", "agent"},
                                     {"lang", "en-US"},
                                     {pages::browserCookieName, mark}};
    ASSERT_EQ(server.requests().value(0).cookies, all);
    // The page's scripts must not see the session cookie, although the server received it.
    EXPECT_EQ(runScript(&browser, "document.cookie.includes('secret')"), false);

    // Sets no cookies itself, yet sends the same ones to the same site: the views share a store.
    // The other site, "drive", gets only the host's mark.
    Browser other;
    other.open(server.url("/page"));
    EXPECT_EQ(server.requests().last().cookies, all);
    other.open(server.url("/page", "drive"));
    EXPECT_EQ(server.requests().last().cookies,
              (QMap<QString, QString>{{pages::browserCookieName, mark}}));
}

TEST_F(Loading, EachLoadEndsOnceWithItsStatus)
{
    server.serve("/gone", "<p>Nothing here", 404);
    server.fail("/broken", 503);
    // The space and the '#' must survive the way into a URL; an unescaped '#' would cut the name
    // off as a fragment.
    const QString local = writeFile("local #1.html", "<p>local");
    // Addresses are repeated because a second load must end like the first. With "#top", going to
    // the same address again could pass for a jump within the page, with no load to report. Local
    // files have no HTTP status, but are expected to report 200 or 404 all the same.
    const QList<std::pair<QString, QStringList>> cases = {
        {server.url("/missing"), {"missing 404", "failed"}},
        {server.url("/missing"), {"missing 404", "failed"}},
        {server.url("/page#top"), {"page 200", "ok"}},
        {server.url("/page#top"), {"page 200", "ok"}},
        {server.url("/gone"), {"gone 404", "failed"}},
        {server.url("/broken"), {"broken 503", "failed"}},
        {local, {"local #1.html 200", "ok"}},
        {local + "x", {"local #1.htmlx 404", "failed"}},
    };
    for (const auto &[url, expected] : cases) {
        browser.open(url);
        EXPECT_EQ(browser.log, expected);
        EXPECT_FALSE(container->isLoading());
    }

    server.kill();
    container->setErrorPage("<p>Sorry");
    browser.open(server.url("/page"));
    // No response came, so the status is 0 and the network error is logged before it.
    EXPECT_THAT(browser.log, ElementsAre("error ERR_CONNECTION_REFUSED -102", "page 0", "failed"));
    EXPECT_EQ(runScript(&browser, "document.body.textContent"), "Sorry");
}

// Its later scripts would fail on what the missing one defines. A missing picture, or a missing
// script of another site, is no failure.
TEST_F(Loading, PageWhoseScriptCannotBeFetchedStopsThereAndFails)
{
    container->setErrorPage("<p>Sorry");
    const QString later = "<script>window.ran = true</script>";
    server.serve("/lost", "<script src='/lost.js?key=secret'></script>" + later);
    server.fail("/lost.js");
    server.serve("/pictured", "<img src='/none.png'>" + later);
    server.serve("/counted",
                 "<script src='" + server.url("/counter.js", "drive") + "'></script>" + later);
    server.serve("/torn", "<script src='/torn.js'></script>" + later);
    server.stall("/torn.js");

    const auto failed = [](const QString &page) {
        return QStringList{"error ERR_FAILED -2", page + " 0", "failed"};
    };
    browser.open(server.url("/lost"));
    EXPECT_EQ(browser.log, failed("lost"));
    EXPECT_EQ(runScript(&browser, "[window.ran ?? false, document.body.textContent]"),
              QJsonArray({false, "Sorry"}));
    // The logged address of the script lacks its query, so the key in it does not reach the log.
    EXPECT_THAT(loggedLines("webview"),
                ElementsAre(server.url("/lost") + " stopped at a script that could not be fetched: "
                            + server.url("/lost.js")));

    for (const QString page : {"pictured", "counted"}) {
        browser.open(server.url('/' + page));
        EXPECT_THAT(browser.log, ElementsAre(page + " 200", "ok"));
        EXPECT_EQ(runScript(&browser, "window.ran ?? false"), true) << page.toStdString();
    }
    // Shows that the other site's script was really requested, so the good result above is not due
    // to a skipped fetch.
    EXPECT_EQ(server.requests("/counter.js").size(), 1);

    // The page server dies between the page and its script.
    browser.log.clear();
    container->loadURL(server.url("/torn"));
    // Once the script has been asked for, the page itself must have arrived; killing the server
    // now hits just the gap between the two.
    ASSERT_TRUE(server.waitFor("/torn.js"));
    server.kill();
    ASSERT_TRUE(browser.waitForEnd());
    EXPECT_EQ(browser.log, failed("torn"));
    EXPECT_EQ(runScript(&browser, "[window.ran ?? false, document.body.textContent]"),
              QJsonArray({false, "Sorry"}));
}

// The engine does not give every document the scripts of the host's world, as the first one in a
// new render process may come without them: a page whose server dies between it and its script
// fails all the same.
TEST_F(Loading, PageWhoseServerDiesBeforeItsScriptFailsAlsoWhereTheEngineLeftOutTheWatch)
{
    container->setErrorPage("<p>Sorry");
    server.serve("/torn", "<script src='/torn.js'></script><script>window.ran = true</script>");
    server.stall("/torn.js");
    // Creates the view and its page first, so that there is a script collection from which the
    // watch can be removed.
    browser.open(server.url("/page"));
    auto *view = browser.findChild<QWebEngineView *>();
    ASSERT_TRUE(view);
    QWebEngineScriptCollection &scripts = view->page()->scripts();
    // Documents loaded from now on come without the watch, so the failure has to be noticed in
    // another way.
    ASSERT_TRUE(scripts.remove(scripts.findScript("ozmlite-script-watch")));
    browser.log.clear();

    container->loadURL(server.url("/torn"));
    ASSERT_TRUE(server.waitFor("/torn.js"));
    server.kill();
    ASSERT_TRUE(browser.waitForEnd());
    EXPECT_EQ(browser.log, (QStringList{"error ERR_FAILED -2", "torn 0", "failed"}));
    EXPECT_EQ(runScript(&browser, "document.body.textContent"), "Sorry");
}

TEST_F(Loading, StoppedOrSupersededLoadIsNoFailure)
{
    server.stall("/slow");
    server.serve("/half", "<img src='/slow/image'>");
    // Numbers the loads across both loops: "/slow1", "/half2", "/slow3", "/half4". Each leads to
    // one stalled request, so the number is also the count for which waitFor waits.
    int stalled = 0;
    for (const bool stop : {false, true}) {
        // In the first case the document itself is unanswered; in the second it has arrived and
        // only its picture is missing.
        for (const char *path : {"/slow", "/half"}) {
            browser.log.clear();
            container->loadURL(server.url(path + QString::number(++stalled)));
            ASSERT_TRUE(server.waitFor("/slow", stalled));
            EXPECT_TRUE(container->isLoading());
            if (stop) {
                container->stopLoad();
                EXPECT_FALSE(container->isLoading());
                // One timer turn in the page gives a late signal of the stopped load time to
                // arrive, and it would then spoil the log.
                runScript(&browser, "new Promise(done => setTimeout(done))");
            }
            container->loadURL(server.url("/page"));
            ASSERT_TRUE(browser.waitForEnd());
            EXPECT_THAT(browser.log, ElementsAre("page 200", "ok")) << path << stop;
        }
    }
}

TEST_F(Loading, KilledRenderProcessIsReportedAndTheViewLoadsAgain)
{
    browser.open(server.url("/page"));
    // Stays empty until the signal comes, which keeps "no signal yet" apart from any reason code,
    // 0 included.
    std::optional<int> reason;
    QObject::connect(container, &KxWebViewContainer::renderProcAbnormalTerminate,
                     [&](int why) { reason = why; });
    killRenderProcess(&browser);
    ASSERT_TRUE(waitUntil([&] { return reason.has_value(); }));
    EXPECT_EQ(reason, RenderProcessKilled);

    browser.open(server.url("/page"));
    EXPECT_THAT(browser.log, ElementsAre("page 200", "ok"));
}

TEST_F(Loading, ViewMayBeDestroyedInMidLoadOrByAReceiver)
{
    server.stall("/slow");
    auto stalled = std::make_unique<Browser>();
    stalled->container->loadURL(server.url("/slow"));
    ASSERT_TRUE(server.waitFor("/slow"));
    // Destroys the view while its request is still open.
    stalled.reset();

    auto failing = std::make_unique<Browser>();
    // Destroys the container from a receiver of its own signal. The log shows that another signal
    // normally follows this one, so the container must notice that it is gone before it goes on.
    QObject::connect(failing->container, &KxWebViewContainer::loadFinishedWithCode,
                     [&] { failing.reset(); });
    failing->container->loadURL(server.url("/missing"));
    EXPECT_TRUE(waitUntil([&] { return !failing; }));
}

TEST_F(Loading, OnlyWebLinksAndReliableProtocolsLeaveTheView)
{
    Desktop desktop;
    for (const char *scheme : {"https", "chat", "other"})
        QDesktopServices::setUrlHandler(scheme, &desktop, "open");
    container->addReliableProtocol("chat");
    container->setPopupPolicy({true, true});
    browser.open(server.url("/page"));

    // Opened first, so a scheme that wrongly got out would stand in the list before the two
    // expected addresses. "void" keeps the new window object from being the script's result.
    runScript(&browser, "void open('other://a')");
    runScript(&browser, "void open('https://example.invalid/b')");
    ASSERT_TRUE(waitUntil([&] { return !desktop.opened.isEmpty(); }));
    // Navigates the page itself instead of opening a window; the page must stay, with no further
    // load in the log.
    runScript(&browser, "location.href = 'chat://c'");
    ASSERT_TRUE(waitUntil([&] { return desktop.opened.size() >= 2; }));
    EXPECT_THAT(desktop.opened, ElementsAre("https://example.invalid/b", "chat://c"));
    EXPECT_EQ(runScript(&browser, "document.body.textContent"), "page");
    EXPECT_THAT(browser.log, ElementsAre("page 200", "ok"));
    EXPECT_FALSE(container->isLoading());
}

TEST(WebWindowOnDesktop, DragAreaMovesTheWindowAndEscapeClosesIt)
{
    KCefViewWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 400, 300);
    window.init({writeFile("page.html", "<p id=p>page"), "test", true, true, true, true});
    window.addDragArea({0, 0, 400, 40});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30000));
    ASSERT_TRUE(waitForScript(&window, "p"));

    QWidget *input = pageInput(&window);
    const auto drag = [&](const QPoint &from) {
        const QPoint to = from + QPoint(30, 20);
        QTest::mousePress(input, Qt::LeftButton, {}, from);
        // Built by hand because the event has to carry the held left button, which makes the
        // movement a drag.
        QMouseEvent move(QEvent::MouseMove, to, input->mapToGlobal(to), {}, Qt::LeftButton, {});
        QCoreApplication::sendEvent(input, &move);
        // If the window has followed by (30, 20), the pointer is again over the point where the
        // press began.
        QTest::mouseRelease(input, Qt::LeftButton, {}, from);
    };
    const QPoint start = window.pos();
    // y = 100 lies below the drag area, which is 40 high, so the window stays; y = 10 lies inside
    // it.
    drag({50, 100});
    EXPECT_EQ(window.pos(), start);
    drag({50, 10});
    EXPECT_EQ(window.pos(), start + QPoint(30, 20));

    QTest::keyClick(input, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !window.isVisible(); }));
}

// A page's script that fails in a loop leaves its first errors and a count in the log.
TEST_F(Loading, ScriptThatFailsInALoopLeavesAFewLinesInTheLog)
{
    server.serve("/noisy",
                 "<script>for (let i = 0; i < 1000; ++i) console.error('failed', i)</script>");
    browser.open(server.url("/noisy"));
    // The summary comes only when the 10 s period is over, hence the longer limit.
    ASSERT_TRUE(waitUntil([] { return loggedLines("webview").size() > 20; }, 30000));
    const QStringList lines = loggedLines("webview");
    // The errors 0 to 19 get a line each and the other 980 of the 1000 share one, which makes 21.
    ASSERT_EQ(lines.size(), 21) << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.first().endsWith(": failed 0")) << lines.first().toStdString();
    EXPECT_EQ(lines.last(), "980 more script errors in 10 s were not logged");
}

} // namespace

#include "loading_test.moc"
