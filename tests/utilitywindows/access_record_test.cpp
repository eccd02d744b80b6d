#include "support/page_server.h"
#include "support/sync_service.h"
#include "support/web_page.h"
#include "utilitywindows/window_caller.h"

#include <ozmlite/web/web_view_container.h>

namespace {

constexpr int accessRecord = 4;
constexpr char pagePath[] = "/cloud_static_pages/nuv_share_mgr/access-record/access-record.html";
constexpr char reloadText[] = "Retry by refreshing";

bool waitForView(const QWidget *window)
{
    return waitUntil([&] { return window->findChild<KxWebView *>()->isVisible(); });
}

} // namespace

TEST(AccessRecord, RecoversFromAMissingPageAndClosesAtSignOut)
{
    PageServer pages;
    pages.fail(pagePath);
    WindowCaller caller;
    QWidget *window = caller.show(accessRecord, json(R"({"fileId": 1, "nLinkCreateTime": -5})"));
    ASSERT_TRUE(waitUntil([&] { return visibleButton(window, reloadText); }));

    pages.restore(pagePath);
    ASSERT_TRUE(clickButton(window, reloadText) && waitForView(window));
    EXPECT_EQ(callBridge(window, "getFileData"), json(R"({"callstatus": "ok", "fileId": "",
        "groupId": "", "fileName": "", "isShareFile": false, "link_createTime": 0,
        "link_expireTime": 0, "link_permission": 0})"));

    configureHost("account/signedIn", false);
    EXPECT_EQ(caller.takeResult(), QJsonObject());
}

TEST(AccessRecord, PageListsVisitorsAndActsOnTheFile)
{
    configureHost("account/privileges/share_visit_gt3", 4);
    const PageServer pages;
    SyncService service;
    service.addFile(
        json(R"({"id": "100", "link": {}, "collaborators": [{"id": "1", "name": "Kim"}]})"));
    WindowCaller caller;
    QWidget *window = caller.show(
        accessRecord,
        json(
            R"({"fileId": "100", "groupId": "20", "filePath": "/a.docx", "nLinkCreateTime": 12.9})"));
    ASSERT_TRUE(waitForScript(window, "byId('people').textContent === 'Kim'"));
    EXPECT_EQ(callBridge(window, "getFileData")["link_createTime"], 12);
    EXPECT_EQ(callBridge(window, "getShareVisitGt3AccessRecord"), json(R"({"shareVisitGt3": 4})"));

    ASSERT_TRUE(clickInPage(window, "#share") && service.waitFor("showFileShareDlg"));
    EXPECT_EQ(service.requests<nuv::zeph::ShowFileShareDlgArg>("showFileShareDlg").at(0).filePath,
              "/a.docx");
    ASSERT_TRUE(clickInPage(window, "#stop"));
    EXPECT_TRUE(waitUntil([&] { return !service.file("100")["link"].isObject(); }));

    ASSERT_TRUE(clickButton(window, "Feedback"));
    EXPECT_EQ(caller.takeResult(), QJsonObject());
    EXPECT_TRUE(QByteArray::fromBase64(lastCommand().value(1).section('?', 1).toUtf8())
                    .contains("app_name=fileaccessrecords"));
}

TEST(AccessRecord, GivesUpAfterTheFourthCrash)
{
    const PageServer pages;
    WindowCaller caller;
    QWidget *window = caller.show(accessRecord);
    for (int loads = 1; loads <= 4; ++loads) {
        ASSERT_TRUE(pages.waitFor(pagePath, loads) && waitForView(window));
        killRenderProcess(window);
    }
    EXPECT_TRUE(waitUntil([&] { return visibleButton(window, reloadText); }));
    EXPECT_EQ(pages.requests(pagePath).size(), 4);
}
