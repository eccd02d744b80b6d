#include "browser.h"
#include "core/paths.h"
#include "core/web_js_api.h"
#include "support/sync_service.h"

#include <ozmlite/app/page_server.h>
#include <ozmlite/widgets/lite_skin.h>
#include <pages/site.h>

namespace {

TEST(StandInPages, PathNamesAFileInsideTheSite)
{
    for (const char *name :
         {"secret.html", "site/index.html", "site/a.js", "site/file/_/share.html",
          "site/file/new/index.html", "site/file/new/edit.html", "site/user/_.html"})
        writeFile(name, name);
    const std::pair<const char *, const char *> cases[] = {
        {"/", "site/index.html"},
        {"/a.js", "site/a.js"},
        {"/file/17/share", "site/file/_/share.html"},
        {"/file/new/share/", "site/file/_/share.html"},
        {"/file/new", "site/file/new/index.html"},
        {"/user/5", "site/user/_.html"},
        {"/file/17/edit", ""},
        {"/../secret.html", ""},
        {"/file/../../secret", ""},
    };
    for (const auto &[path, file] : cases) {
        httplib::Request request;
        httplib::Response response;
        request.path = path;
        pages::serveFile(pelo::profile::path("site"), request, response);
        EXPECT_EQ(response.body, file) << path;
        EXPECT_EQ(response.status == 404, response.body.empty()) << path;
    }
}

TEST(StandInPages, ServedAndLocalPagesReachTheServiceAndFollowTheSkin)
{
    SyncService service;
    ASSERT_TRUE(ozmlite::pageServer::ensureRunning());
    Browser browser;
    browser.container->setJavaScriptObject("clientAPI",
                                           new KNuvCloudWebJsApi(&browser, browser.container));
    const QString script =
        KCloudModuleUtil::resourceFilePath("mui/default/html/standin/standin.js");
    const QString local =
        writeFile("local.html", "<script src='" + script.toUtf8() + "'></script>");
    const QString call = "standIn.callService('getUserIdentityInfo', {id: 7, list: [1]})";

    service.respond("getUserIdentityInfo", {{"name", "共享"}});
    for (const QString &url : {local, PageServer::url("/")}) {
        browser.open(url);
        EXPECT_EQ(runScript(&browser, call)["response"]["name"], "共享");
    }
    EXPECT_EQ(service.calls("getUserIdentityInfo").value(0), json(R"({"id": "7", "list": "[1]"})"));

    EXPECT_EQ(runScript(&browser, R"((await fetch('/_api/call',
        {method: 'POST', body: '{"method": "getUserIdentityInfo"}'})).status)"),
              403);
    EXPECT_EQ(service.count("getUserIdentityInfo"), 2);
    service.kill();
    EXPECT_EQ(runScript(&browser, call)["succeeded"], false);

    KLiteSkin::instance()->setSkin("dark");
    EXPECT_TRUE(waitForScript(&browser, R"(document.documentElement.dataset.skin == 'dark'
        && getComputedStyle(document.body).backgroundColor != 'rgb(255, 255, 255)')"));
}

} // namespace
