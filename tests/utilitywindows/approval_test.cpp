#include "share/pages/widgets/error_content_widget.h"
#include "support/page_server.h"
#include "support/sync_service.h"
#include "support/web_page.h"
#include "utilitywindows/approval/company_collaborators_widget.h"
#include "utilitywindows/approval/document_approval_page_js_api.h"
#include "utilitywindows/approval/document_approval_widget.h"
#include "utilitywindows/window_caller.h"

#include <ozmlite/web/web_view_container.h>

#include <QScreen>

namespace {

constexpr int approvalWindow = 5;
constexpr char pagePath[] = "/pcsharefile/shareV3Approval";

class Approval : public testing::Test
{
protected:
    void open(const QJsonObject &ext = {{"fileId", "123"}, {"appId", "app"}})
    {
        window = qobject_cast<KDocumentApprovalWidget *>(caller.show(approvalWindow, {}, ext));
        view = window->findChild<KxWebView *>();
    }

    // Starts to note what the page is pushed.
    bool waitForPage()
    {
        return waitUntil([this] { return view->isVisible(); })
            && waitForScript(view, "window.share !== null && byId('fileName').textContent !== ''")
            && runScript(view,
                         "(window.pushes = [], clientAPI.on('showMessageInfo', data => "
                         "pushes.push(data)), true)")
                   .toBool();
    }

    QJsonObject nextPush()
    {
        EXPECT_TRUE(waitForScript(view, "pushes.length > 0"));
        return runScript(view, "pushes.shift()").toObject();
    }

    void jump(const QString &type) { callBridge(view, "pageJump", {{"type", type}}); }

    PageServer pages;
    SyncService service;
    WindowCaller caller;
    KDocumentApprovalWidget *window = nullptr;
    KxWebView *view = nullptr;
};

} // namespace

TEST_F(Approval, CompanyPageLeadsBackEvenAfterARepeatedJump)
{
    pages.serve("/plm2", "<p>A page that asks for no size</p>");
    open();
    ASSERT_TRUE(waitForPage());
    jump("openCooperation");
    EXPECT_EQ(
        nextPush(),
        json(
            R"({"fid": 123, "appId": "app", "postData": "", "page": "openCooperation", "skin": "write"})"));
    EXPECT_EQ(pages.requests(pagePath).value(0).cookies.value("nuv_sid"), "local-session");

    jump("CompanyShare");
    jump("CompanyShare");
    EXPECT_EQ(window->contentSize(), QSize(600, 628));
    auto *companyPage = window->findChild<QWidget *>("Page_CompanyShare");
    ASSERT_TRUE(companyPage && pages.waitFor("/plm2/mirco-pages/file/123/share"));
    ASSERT_TRUE(waitForScript(companyPage, "document.querySelector('p') !== null"));
    callBridge(companyPage, "common.webview.close");
    EXPECT_EQ(nextPush()["refresh"], true);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(window->contentSize(), QSize(454, 317));
}

TEST_F(Approval, SizeRequestsGetMarginsExceptOnTheCollaboratorsView)
{
    pages.serve(pagePath, "<script>clientAPI.call('pageNotify')</script>");
    open();
    ASSERT_TRUE(waitUntil([this] { return view->isVisible(); }));
    const QJsonObject size = {{"width", 400}, {"height", 300}};
    callBridge(view, "pageSize", size);
    EXPECT_EQ(window->contentSize(), QSize(448, 342));

    jump("coopCollaborators");
    jump("");
    callBridge(view, "pageSize", size);
    callBridge(view, "pageSize", {{"width", "wide"}});
    EXPECT_EQ(window->contentSize(), QSize(400, 300));
}

// Whatever reaches the window from its page's bridge, it bounds before it adds margins and scales.
TEST_F(Approval, SizeBeyondAnyScreenIsBoundedBeforeTheMarginsAreAdded)
{
    pages.serve(pagePath, "<script>clientAPI.call('pageNotify')</script>");
    open();
    ASSERT_TRUE(waitUntil([this] { return view->isVisible(); }));
    auto *api = window->findChild<KNuvDocumentApprovalPageJsApi *>();
    ASSERT_TRUE(api);
    constexpr int largest = std::numeric_limits<int>::max();
    emit api->sig_webSizeRequest(largest, largest);
    EXPECT_EQ(window->contentSize(), window->screen()->availableSize());
}

TEST_F(Approval, HostileSizesLeaveContentThatFitsTheScreen)
{
    pages.serve(pagePath, "<script>clientAPI.call('pageNotify')</script>");
    pages.serve("/plm2", "<p>A page that asks for no size</p>");
    open();
    ASSERT_TRUE(waitUntil([this] { return view->isVisible(); }));
    const QRect screen({}, window->screen()->availableSize());
    const auto askForHostileSizes = [&](QWidget *page) {
        for (const QJsonValue &length : hostileLengths) {
            for (const char *side : {"width", "height"}) {
                SCOPED_TRACE(testing::PrintToString(length) + " as " + side);
                QJsonObject request{{"width", 400}, {"height", 300}};
                request[side] = length;
                const QSize before = window->contentSize();
                callBridge(page, "pageSize", request);
                const QSize after = window->contentSize();
                if (&length - hostileLengths < unusableHostileLengths) {
                    EXPECT_EQ(after, before);
                }
                EXPECT_TRUE(!after.isEmpty() && screen.contains(QRect({}, after)));
            }
        }
    };
    askForHostileSizes(view);
    jump("CompanyShare");
    auto *companyPage = window->findChild<QWidget *>("Page_CompanyShare");
    ASSERT_TRUE(companyPage && waitForScript(companyPage, "document.querySelector('p') !== null"));
    askForHostileSizes(companyPage);
}

TEST_F(Approval, CompanyCollaboratorsPageIsAddressedByTheEncodedFileId)
{
    open({{"fileId", "1?a#b"}});
    ASSERT_TRUE(waitForPage());
    jump("companyCollaborators");
    auto *page = window->findChild<KNuvShareCompanyCollaboratorsWidget *>();
    ASSERT_TRUE(page
                && waitForScript(page, "location.pathname.endsWith('/1%3Fa%23b/corpApprove')"));
}

TEST_F(Approval, RetryLoadsAFailedPageAgainAndRestartingClosesTheWindow)
{
    service.addFile(json(R"({"id": "123", "link": {"collaboration": false}})"));
    pages.fail(pagePath);
    open();
    auto *error = window->findChild<KNuvShareErrorContentWidget *>();
    ASSERT_TRUE(waitUntil([&] { return error->isVisible(); }));

    pages.restore(pagePath);
    emit error->sig_retry();
    EXPECT_FALSE(view->isVisible());
    ASSERT_TRUE(clickInPage(view, "#restart"));
    EXPECT_EQ(caller.takeResult(), QJsonObject());
    EXPECT_EQ(service.file("123")["link"].toObject()["collaboration"], true);
}

TEST_F(Approval, OnlyNewArgumentsReloadThePageAlsoAfterAnEmptyRequest)
{
    service.addFile({{"id", "123"}});
    open({});
    ASSERT_TRUE(waitForPage());
    open();
    ASSERT_TRUE(waitForScript(view, "byId('fileName').textContent === 'plan.docx'"));
    open();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(pages.requests(pagePath).size(), 2);
}

TEST_F(Approval, PageOfNewArgumentsThatNeverNotifiesEndsOnTheErrorPage)
{
    service.addFile({{"id", "123"}});
    open();
    ASSERT_TRUE(waitForPage());
    pages.serve(pagePath, "<p>A page that never notifies</p>");
    open({{"fileId", "124"}});
    auto *error = window->findChild<KNuvShareErrorContentWidget *>();
    EXPECT_TRUE(waitUntil([&] { return error->isVisible(); }));
}

TEST_F(Approval, ModalRequestGetsItsAnswer)
{
    const auto cancel = [](QWidget *shown) { QTest::keyClick(shown, Qt::Key_Escape); };
    EXPECT_EQ(caller.showModally(approvalWindow, {{"fileId", QJsonArray{1}}}, cancel),
              QJsonObject());
}
