/*
 * Sets the session cookie for one address in three spellings of its scheme, loads the plain page
 * in a new browser each time, and reads from the server's record whether the cookie came along.
 */
#include "share/webpages/account_cookies.h"
#include "support/page_server.h"
#include "support/web_page.h"

#include <ozmlite/web/web_view_container.h>

#include <QWidget>

// A secure session cookie never goes to the plain site of the same host.
TEST(AccountCookies, SessionCookieIsSecureForASecureSchemeInAnyCase)
{
    PageServer server;
    server.serve("/page", "<p>page");
    const QString page = PageServer::url("/page");
    const struct
    {
        const char *scheme;
        bool sentOverPlainScheme;
    } cases[] = {{"http", true}, {"https", false}, {"HTTPS", false}};

    int loads = 0;
    for (const auto &[scheme, sentOverPlainScheme] : cases) {
        SCOPED_TRACE(scheme);
        QWidget window;
        auto *container = new KxWebViewContainer(&window, "test");
        const QString address = QString(page).replace(0, 4, scheme);
        // Connected before createBrowser, so that the signal cannot be missed.
        QObject::connect(container, &KxWebViewContainer::browserCreated, container,
                         [&] { setSidCookie(container, address, "sid"); });
        container->createBrowser(page);
        // The server is shared by all cases, so the third case has to wait for the third request.
        ASSERT_TRUE(server.waitFor("/page", ++loads));
        EXPECT_EQ(server.requests("/page").last().cookies.contains("nuv_sid"), sentOverPlainScheme);
    }
}
