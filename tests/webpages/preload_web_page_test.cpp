/*
 * Exercises a page that is loaded ahead while hidden and is told later which type to show. A test
 * builds it with create, which attaches the recorders, then picks a type with setWebPageType and
 * waits for the view name that the page writes on its body. The request count at the server tells
 * a push into the loaded page from a new load. Failing paths, stalled paths and host switches are
 * set up before create, because creation can already start the load. The last test needs no page
 * and calls the data builder directly.
 */
#include "core/conversions.h"
#include "share/webpages/preload_web_page.h"
#include "webpages/web_page_fixture.h"

#include <QUrlQuery>

namespace {

constexpr char componentsPath[] = "/pcsharefile/shareV3Common";

// Arguments with which a file gets an address of its own.
const QJsonObject perFileArguments{
    {"fileId", "1001"}, {"groupId", "20"}, {"fileName", "plan.docx"}};

class PreloadedPage : public WebPageFixture
{
protected:
    void create(WebType webType, const QJsonObject &arguments = {{"fileId", "1001"}})
    {
        page = std::make_unique<KNuvSharePreLoadWebPage>("Page_Setting", webType, true, arguments);
        // Attached after construction, so signals emitted by the page's constructor are not
        // recorded.
        watch(*page);
        QObject::connect(page.get(), &KNuvSharePreLoadWebPage::sig_notifyToWeb, page.get(),
                         [this](const QString &, const QString &text) {
                             pushes.append(KCloudModuleUtil::stringToJsonObject(text));
                         });
    }

    bool waitForView(const QString &name)
    {
        // The script shows that the page has drawn the view; the second check, that the web view
        // is what the widget displays, and not an error or a placeholder.
        return waitForScript(page.get(), "document.body.dataset.view === '" + name + "'")
            && waitForWebView(*page);
    }

    // As a member of the derived class it is destroyed before the server, the service and the
    // records of the base class.
    std::unique_ptr<KNuvSharePreLoadWebPage> page;
    QList<QJsonObject> pushes;
};

} // namespace

TEST_F(PreloadedPage, LoadsOnceWhileHiddenAndServesTypesByPushing)
{
    create(WebType::Components);
    ASSERT_TRUE(server.waitFor(componentsPath));
    // The page has already been requested by now, so the type can reach it only as a push.
    page->setWebPageType(ShareEnum::Page_WeChat);
    ASSERT_TRUE(waitForView("KShareCode"));
    page->setWebPageType(ShareEnum::Page_QQ);
    EXPECT_TRUE(
        waitForScript(page.get(), "document.querySelector('h1').textContent.includes('QQ')"));

    // One push for each type asked for. The first carries the whole data: the id "1001" has become
    // the number 1001, and the group is 0 because the arguments name none. The second is marked as
    // a refresh of the same page.
    ASSERT_EQ(pushes.size(), 2);
    EXPECT_EQ(pushes[0], json(R"({"fid": 1001, "groupid": 0, "type": "KShareCode", "skin": "write",
                                  "codeType": "MiniCode", "permission": "r", "options": {}})"));
    EXPECT_EQ(pushes[1].value("refresh"), true);
    EXPECT_EQ(pushes[1].value("scanType"), "qq");
    EXPECT_EQ(server.requests(componentsPath).size(), 1);
}

TEST_F(PreloadedPage, HostileSizesAreIgnoredOrFitTheScreen)
{
    create(WebType::Components);
    page->setWebPageType(ShareEnum::Page_WeChat);
    ASSERT_TRUE(waitForView("KShareCode"));
    askForHostileSizes(*page, "pageSize");
}

TEST_F(PreloadedPage, SizeBeyondAnyScreenIsBoundedBeforeTheMarginsAreAdded)
{
    create(WebType::Components);
    page->setWebPageType(ShareEnum::Page_WeChat);
    ASSERT_TRUE(waitForView("KShareCode"));
    askForSizeBeyondAnyScreen(*page);
}

TEST_F(PreloadedPage, MissingPageIsReportedOnceAndRetryLoadsItAgain)
{
    server.fail(componentsPath);
    create(WebType::Components);
    page->setWebPageType(ShareEnum::Page_RealName);
    ASSERT_TRUE(waitForError(*page));

    // Restored before the click, so the retry finds the page. No type is set again: the view that
    // appears shows that the one asked for before the failure was remembered.
    server.restore(componentsPath);
    clickRetry(*page);
    ASSERT_TRUE(waitForView("KPCCertification"));
    EXPECT_EQ(reports, (QStringList{"exception show web:404", "exception click retry"}));
}

TEST_F(PreloadedPage, SilentPerFileAddressEndsOnTheError)
{
    // A low limit makes the stalled load run out soon instead of after the default time.
    pelo::KNUVCloudSettings().setValue("usercenter/share/shareWebLoadTimeout", 200);
    server.stall("/kshare");
    create(WebType::Collaboration, perFileArguments);
    page->setWebPageType(ShareEnum::Page_PersonalCollaborationWeb);

    ASSERT_TRUE(waitForError(*page));
    // The whole list is compared, so a report that comes twice or in another order fails the test
    // as well.
    EXPECT_EQ(reports,
              (QStringList{"pageShow show_skeleton", "collaborationResult show_page_timeout",
                           "pageShow show_page_timeout", "exception show web:timeout"}));
}

// Outside sync-assist mode nothing times the load until a page type is asked for.
TEST_F(PreloadedPage, StalledPageAskedForOutsideSyncAssistModeEndsOnTheError)
{
    pelo::KNUVCloudSettings().setValue("usercenter/share/shareWebLoadTimeout", 200);
    // With both switches off the components load from shareComponents instead of shareV3Common,
    // which is why that path is stalled here.
    configureHost("productSwitches/isSupportShareAndCooperation", false);
    configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    server.stall("/pcsharefile/shareComponents");
    create(WebType::Components);
    ASSERT_TRUE(server.waitFor("/pcsharefile/shareComponents"));

    page->setWebPageType(ShareEnum::Page_WeChat);
    ASSERT_TRUE(waitForError(*page));
    EXPECT_EQ(reports, QStringList{"exception show web:timeout"});
}

TEST_F(PreloadedPage, UnreadableLoadTimeoutKeepsTheDefault)
{
    // Qt converts a text that is no number to 0. Used as the limit, 0 could end the load at once,
    // and the exception filter below would find the report.
    pelo::KNUVCloudSettings().setValue("usercenter/share/shareWebLoadTimeout", "soon");
    create(WebType::Components);
    page->setWebPageType(ShareEnum::Page_RealName);
    ASSERT_TRUE(waitForView("KPCCertification"));
    EXPECT_EQ(reports.filter("exception"), QStringList());
}

TEST_F(PreloadedPage, PerFileAddressLoadsOnceAndThePanelChangesTheRealLink)
{
    create(WebType::Collaboration, perFileArguments);
    page->setWebPageType(ShareEnum::Page_PersonalCollaborationWeb);
    // Asking for the same type again must not load again; the single request counted below shows
    // it.
    page->setWebPageType(ShareEnum::Page_PersonalCollaborationWeb);
    ASSERT_TRUE(waitForView("share"));
    ASSERT_EQ(server.requests("/kshare/nuv-web").size(), 1);
    EXPECT_EQ(QUrlQuery(server.requests("/kshare").first().url).queryItemValue("fileid"), "1001");

    // Goes to the page that is already loaded. The click there has to travel on to the sync
    // service, where the link of file 1001 starts as "read".
    page->setWebPageType(ShareEnum::Page_ModifyPerm);
    ASSERT_TRUE(clickInPage(page.get(), "#permission-write"));
    EXPECT_TRUE(
        waitUntil([&] { return service.file("1001").value("link")["permission"] == "write"; }));
}

TEST_F(PreloadedPage, BlankPageLoadsWhenALaterFileHasNoAddressOfItsOwn)
{
    create(WebType::Collaboration, perFileArguments);
    // Only the file id is left of perFileArguments, and that gives the file no address of its own.
    // The page created for such an address must still load and show the same view.
    page->setPageInitData({{"fileId", "1001"}});
    page->setWebPageType(ShareEnum::Page_PersonalCollaborationWeb);
    EXPECT_TRUE(waitForView("share"));
}

TEST_F(PreloadedPage, BlankPageLoadsOutsideSyncAssistMode)
{
    configureHost("productSwitches/isSupportShareAndCooperation", false);
    configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    create(WebType::Collaboration, perFileArguments);
    page->setWebPageType(ShareEnum::Page_Setting);
    ASSERT_TRUE(waitForView("settings"));
    EXPECT_EQ(server.requests("/pcsharefile/newSettings").size(), 1);
}

TEST_F(PreloadedPage, CentredJumpRestylesTheWindowFirstAndItsOptionsComeBack)
{
    create(WebType::Collaboration);
    page->setWebPageType(ShareEnum::Page_PersonalCollaborationWeb);
    // The page's own notification has to arrive before the list is cleared, or it could turn up
    // among the actions compared below.
    ASSERT_TRUE(waitUntil([&] { return actions.contains("Action_WebPageNotify"); }));

    actions.clear();
    const QJsonObject options{{"position", "center"}};
    callBridge(page.get(), "pageJump", {{"type", "settings"}, {"options", options}});
    EXPECT_EQ(actions,
              (QStringList{"Action_UpdateWindowStyle", "Action_SetShareWindowModality",
                           "Action_PageJump"}));
    // The options came with the jump, not with this call; the page has kept them and adds them to
    // the next push.
    page->setWebPageType(ShareEnum::Page_Settings);
    EXPECT_EQ(pushes.last().value("options"), options);
}

TEST(PreloadData, CollaboratorListIsCutToOneRowOnALowScreen)
{
    const struct
    {
        int collaborators;
        int screenHeight;
        int height;
        // Seven collaborators need a height of 596. A screen of exactly 596 still holds them,
        // while one of 595 cuts the page to 420, the height for a single collaborator, and sets
        // the overflow flag. With none or one, the height stays at 324 or 420 even on a screen of
        // 100.
        bool overflow;
    } cases[] = {
        {0, 100, 324, false}, {1, 100, 420, false}, {7, 596, 596, false}, {7, 595, 420, true}};

    for (const auto &test : cases) {
        const QJsonObject pageData{
            {"link", QJsonObject{{"collaboratorsCount", test.collaborators}}}};
        const QJsonObject data = buildClientPreloadData(ShareEnum::Page_PersonalCollaborationWeb,
                                                        {}, pageData, test.screenHeight);
        EXPECT_EQ(data["pageHight"], test.height);
        EXPECT_EQ(data["heightOverflow"], test.overflow);
    }
}
