/*
 * Drives the share dialog from a caller's request to its result. Each test builds a request map,
 * opens it, works the switch or the web page, then compares what the window shows, what the
 * service recorded and which results came back. The window, results and service carry over from
 * one request to the next within a test, so loops close the window after a case and clear the
 * counts or results they are about to check. Answers arrive through the event loop, which is why
 * nearly every step waits for a condition before the next one acts.
 */
#include "e2e/share_dialog.h"
#include "support/web_page.h"

#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/core_application.h>
#include <ozmlite/widgets/lite_dialog.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QPaintEvent>
#include <QScreen>

using testing::ElementsAre;

namespace {

using ShareDialog = ShareDialogTest;
using ShareDialogOnDesktop = ShareDialogTest;

// Handed to cloudRequest for a document that has its link before the dialog opens; the link is an
// object without settings, not a missing value.
const QJsonObject shared{{"link", QJsonObject()}};

// The permission follows the document: plan.docx must get a "read" link and budget.xlsx a "write"
// one, each from a single call.
TEST_F(ShareDialog, GrowsFromADotAndMakesOneLinkThatSuitsTheKindOfDocument)
{
    const struct
    {
        QString id, name, permission;
    } cases[] = {{"1001", "plan.docx", "read"}, {"1002", "budget.xlsx", "write"}};

    for (const auto &[id, name, permission] : cases) {
        SCOPED_TRACE(name.toStdString());
        // Without this the second case would find the first one's call as well, and calls.size()
        // would be 2.
        service.clearRequests();
        open(cloudRequest(id, name));
        // Read directly after open(), before any wait lets the window grow to its page.
        EXPECT_EQ(window->size(), QSize(1, 1));
        // Nothing of a dot is to be seen, and it is not painted.
        EXPECT_FALSE(window->updatesEnabled());

        ASSERT_TRUE(turnSwitchOn());
        // Updates have to be back on by the time the switch can be used, or the grown window would
        // stay unpainted.
        EXPECT_TRUE(window->updatesEnabled());
        ASSERT_TRUE(showsLinkOf(id));
        const QList<QJsonObject> calls = service.calls("operationShareLinkV5");
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0]["permission"].toString(), permission);
        window->close();
    }
}

// Counts the times that a page of that name is painted whole, once its window is more than a dot.
class WholePaints : public QObject
{
public:
    explicit WholePaints(const QString &pageName)
        : m_pageName(pageName)
    {
        // Filtering on the application catches pages that do not exist yet when the counter is
        // made. Qt drops the filter when this object is destroyed, so a counter sees no paints
        // after its scope.
        qApp->installEventFilter(this);
    }

    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sees the events of every object in the application, hence the test by name;
        // the type test is what makes both casts below valid.
        if (event->type() == QEvent::Paint && watched->objectName() == m_pageName) {
            const auto *page = static_cast<QWidget *>(watched);
            // Adds 1 or 0. A paint while the window is still 1 wide adds nothing, and neither does
            // a partial one: a 20x20 update of a larger page has a rect that differs from the
            // page's.
            count += page->window()->width() > 1
                && static_cast<QPaintEvent *>(event)->rect() == page->rect();
        }
        // Returning true would swallow the event, and the page would never be drawn.
        return false;
    }

private:
    const QString m_pageName;
};

// A window drawn twice over takes twice as long to appear.
TEST_F(ShareDialog, PaintsItsPageOnceWhenItGrowsFromADot)
{
    // Several rounds, because a closed window can be kept for the next request: painting once has
    // to hold for a new window and for one that is opened again.
    for (const QString id : {"1001", "1002", "1003"}) {
        SCOPED_TRACE(id.toStdString());
        const WholePaints paints("Page_OpenShare");
        open(cloudRequest(id, "plan.docx"));
        ASSERT_TRUE(waitUntil([&] { return paints.count > 0; }));
        // A second paint would follow the first, so what is queued must run before the count is
        // compared; the wait above ends at the first paint.
        processPendingEvents();
        EXPECT_EQ(paints.count, 1);
        window->close();
        processPendingEvents();
    }
}

// Two requests share one window here, the first closed before its file information came in. The
// late reply must neither change the second file's page nor add a result.
TEST_F(ShareDialog, KeptWindowForgetsThePreviousFileAndGivesOneResultPerRequest)
{
    // Were its late reply taken, the dialog would turn to this file's link.
    service.stall("getFileInfoAndLinkInfoV3", 1);
    open(cloudRequest("1001", "secret.docx", shared));
    ASSERT_TRUE(service.waitFor("getFileInfoAndLinkInfoV3"));
    // A QPointer turns null when its window is deleted, so the comparison below cannot match a new
    // window that happens to sit at the old address.
    const QPointer<QWidget> first = window;
    window->close();
    // Closing gives the caller its result even though the request was never answered.
    EXPECT_EQ(results.size(), 1);

    open(cloudRequest("1002", "plan.docx"));
    EXPECT_EQ(window, first);
    ASSERT_TRUE(waitUntil([&] { return shareSwitch(); }));
    // The first file's reply is let go only now, with the second file on show, which is the moment
    // at which it could do harm. The switch above appeared while that reply was still held.
    service.restore("getFileInfoAndLinkInfoV3");
    ASSERT_TRUE(turnSwitchOn());
    ASSERT_TRUE(showsLinkOf("1002"));
    // The default of true makes the check fail if the script gives no boolean, rather than pass on
    // a page that could not be read.
    EXPECT_FALSE(runScript(window, "document.body.innerText.includes('secret')").toBool(true));
    window->close();

    // Signing out closes the hidden window again, along with the one that is open.
    const auto otherCaller = std::exchange(proxy, nullptr);
    // With the proxy taken out of the fixture, this request comes from another caller, while the
    // first window stays alive and hidden.
    open(cloudRequest("1003", "notes.docx"));
    configureHost("account/signedIn", false);
    ASSERT_TRUE(waitUntil([&] { return !window->isVisible(); }));
    processPendingEvents();
    // One result each for 1001, 1002 and 1003. A fourth would mean that closing the hidden window
    // again had reported a second time.
    EXPECT_EQ(results.size(), 3);
    delete first;
}

// One document, whether it is opened through a link to its folder or through the folder itself.
TEST_F(ShareDialog, DocumentIsSharedWhicheverPathItIsOpenedThrough)
{
    const QVariantMap real = localRequest("plan.docx");
    const QFileInfo document(real["localPath"].toString());
    const QString link = document.dir().absolutePath() + "-link";
    // The link stands for the folder, not the file, so the two paths differ only in their
    // directory part and lead to the same document.
    ASSERT_TRUE(QFile::link(document.dir().absolutePath(), link));
    QVariantMap throughLink = real;
    for (const char *key : {"localPath", "filePath"})
        throughLink.insert(key, link + "/" + document.fileName());

    // Both orders are tried, since the document must be recognised whether the link or the real
    // folder was used first.
    for (const auto &[first, second] :
         {std::pair(throughLink, real), std::pair(real, throughLink)}) {
        SCOPED_TRACE(first["localPath"].toString().toStdString());
        open(first);
        // Only the first round finds the document unshared. In the second the link already exists,
        // so there would be no switch to turn on.
        if (!service.file("1001").value("link").isObject()) {
            ASSERT_TRUE(turnSwitchOn());
        }
        ASSERT_TRUE(showsLinkOf("1001"));
        window->close();
        // Waits for the window to be destroyed, not just hidden, so that the second path starts
        // without anything the first window knew.
        ASSERT_TRUE(waitUntil([&] { return !window; }));

        open(second);
        EXPECT_TRUE(showsLinkOf("1001")) << "The document is not shared through the other path.";
        // The link page has to come at once: a switch here would offer to share the document anew.
        EXPECT_EQ(shareSwitch(), nullptr);
        window->close();
        ASSERT_TRUE(waitUntil([&] { return !window; }));
    }
    // Uploaded once, as one cloud file.
    EXPECT_TRUE(service.file("1002").isEmpty());
}

TEST_F(ShareDialog, SignedOutUserSignsInAndSharingResumesOnce)
{
    // The spy must stand before the host is changed, or the signal could pass unseen and the wait
    // below would not end in success.
    QSignalSpy signedOut(KCoreApplication::getCloudSvrProxy(), &KCloudSvrProxy::loginStatusChanged);
    configureHost("account/signedIn", false);
    ASSERT_TRUE(waitUntil([&] { return !signedOut.isEmpty(); }));

    configureHost("account/signInOutcome", "cancel");
    open(localRequest("plan.docx"));
    ASSERT_TRUE(turnSwitchOn());
    // A cancelled sign-in leads back to the switch, so the user can try again in the same dialog.
    ASSERT_TRUE(waitUntil([&] { return shareSwitch(); }));

    configureHost("account/signInOutcome", "succeed");
    ASSERT_TRUE(turnSwitchOn());
    ASSERT_TRUE(waitUntil([&] { return !shownLink().isEmpty(); }));
    // Two sign-ins, the cancelled one and the one that succeeded, yet one upload and one link: the
    // first attempt must leave nothing behind that runs a second time.
    EXPECT_EQ(pelo::profile::records("logins").size(), 2);
    EXPECT_EQ(service.count("uploadRoamingFile"), 1);
    EXPECT_EQ(service.count("operationShareLinkV5"), 1);
}

TEST_F(ShareDialog, UnverifiedUserResumesAfterVerifying)
{
    configureHost("account/verified", false);
    configureHost("account/phoneNumber", "");
    open(cloudRequest("1001", "plan.docx"));
    ASSERT_TRUE(turnSwitchOn());

    // The assignment can only succeed once the form has its field, so this waits for the form and
    // fills it in one step.
    ASSERT_TRUE(waitForScript(window, "document.getElementById('field').value = 'Alex Morgan'"));
    // No link may be made while the form is merely open; submitting it is what lets sharing go on.
    EXPECT_EQ(service.count("operationShareLinkV5"), 0);
    ASSERT_TRUE(clickInPage(window, "#submit"));
    EXPECT_TRUE(showsLinkOf("1001"));
}

TEST_F(ShareDialog, CompanyAccountGetsItsLinkOnTheCompanyPage)
{
    configureHost("account/companyId", "7");
    open(cloudRequest("1001", "plan.docx"));
    ASSERT_TRUE(turnSwitchOn());
    EXPECT_TRUE(showsLinkOf("1001"));
    EXPECT_TRUE(page("Page_CompanyShare"));
}

TEST_F(ShareDialog, StoppingCollaborationFromADocumentTellsTheCaller)
{
    QVariantMap request = cloudRequest("1001", "plan.docx", shared);
    request.insert({{"opSource", "rozuravadiv"}, {"filePath", writeFile("plan.docx")}});
    open(request);

    // The switch that is on stops it.
    const auto switchThatIsOn = [&]() -> QAbstractButton * {
        // Looked up afresh on each call, because pages come and go while the test waits. Hidden
        // buttons are children of the window too, so visibility is checked along with the state.
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (page("Page_OpenShare") && button->isVisible() && button->isChecked())
                return button;
        }
        return nullptr;
    };
    ASSERT_TRUE(waitUntil(switchThatIsOn));
    switchThatIsOn()->click();

    ASSERT_TRUE(waitUntil([&] { return !results.isEmpty(); }));
    EXPECT_THAT(results, ElementsAre(json(R"({"callbackType": "stopCollaboration",
        "fileInfo": {"fileId": "1001", "fileName": "plan.docx"}})")));
    EXPECT_FALSE(service.file("1001").value("link")["collaboration"].toBool());
}

// The user shares the file from SOURCE with the switch, and stops collaboration on the page that
// then shows the link.
class StoppingOnThePage : public ShareDialogTest
{
protected:
    // The file must not be shared yet, as the switch is needed to begin. Results are cleared
    // first, so after the call they hold only what this request gave.
    void stopOnThePage(const QString &fileId, const char *source)
    {
        results.clear();
        QVariantMap request = cloudRequest(fileId, "plan.docx");
        // From a document, the switch shares at once only with this.
        request.insert({{"opSource", source},
                        {"filePath", writeFile("plan.docx")},
                        {"skipAuthRealName", true}});
        open(request);
        ASSERT_TRUE(turnSwitchOn());
        ASSERT_TRUE(showsLinkOf(fileId));

        runScript(window, "document.getElementById('stop').click()");
        ASSERT_TRUE(waitUntil([&] { return !results.isEmpty(); }));
        EXPECT_FALSE(service.file(fileId).value("link")["collaboration"].toBool());
    }
};

// The collaboration page stops it by itself and closes: the dialog learns of no stop, from any
// source.
TEST_F(StoppingOnThePage, CollaborationPageClosesTheDialogWithAnEmptyResult)
{
    // The two calls differ in file and source, and the result is the same: one empty object.
    stopOnThePage("1001", "startpage");
    EXPECT_THAT(results, ElementsAre(QJsonObject()));
    stopOnThePage("1002", "rozuravadiv");
    EXPECT_THAT(results, ElementsAre(QJsonObject()));
}

// The company's page tells the dialog that it has stopped sharing, which matters to a document.
TEST_F(StoppingOnThePage, CompanyPageTellsTheCallerOnlyFromADocument)
{
    configureHost("account/companyId", "7");
    // Here the source decides: the start page gets an empty object, the document gets
    // "stopCollaboration" with its file.
    stopOnThePage("1001", "startpage");
    EXPECT_THAT(results, ElementsAre(QJsonObject()));
    stopOnThePage("1002", "rozuravadiv");
    EXPECT_THAT(results, ElementsAre(json(R"({"callbackType": "stopCollaboration",
        "fileInfo": {"fileId": "1002", "fileName": "plan.docx"}})")));
}

TEST_F(ShareDialog, RequestsThatShareWithoutTheSwitchMakeOneReadOnlyLink)
{
    // Each entry is a set of options that shares by itself; none of the cases touches the switch.
    const QVariantMap cases[] = {
        {{"SharePreLoadStatusType", 5}, {"directOpenShare", true}},
        {{"SharePreLoadStatusType", 6}, {"directOpenShare", true}},
        {{"SharePreLoadStatusType", 7}},
        {{"OnlyExecuteCollaboration", true}},
    };
    int id = 1000;
    for (const QVariantMap &options : cases) {
        // Raised before use, so the cases run on files 1001 to 1004, and no case finds a link that
        // an earlier one made.
        const QString fileId = QString::number(++id);
        SCOPED_TRACE(id);
        service.clearRequests();
        QVariantMap request = cloudRequest(fileId, "plan.docx");
        request.insert(options);
        open(request);

        ASSERT_TRUE(service.waitFor("operationShareLinkV5"));
        // Sharing has run its course when the window has closed or the page with the link's input
        // is up. Counting sooner could miss a second call.
        ASSERT_TRUE(waitUntil([&] {
            const QWidget *input = pageInput(window);
            return !window->isVisible() || (input && input->isVisibleTo(window));
        }));
        EXPECT_EQ(service.count("operationShareLinkV5"), 1);
        EXPECT_EQ(service.file(fileId).value("link")["permission"].toString(), "read");
        window->close();
    }
}

TEST_F(ShareDialog, CheckThatFailsWhileTheWindowIsADotShowsTheErrorPage)
{
    // The local path is missing, null or a number. The invalid QVariant stands for missing, and
    // its key is removed below instead of being set.
    const QVariant noPaths[] = {QVariant(), QVariant::fromValue(nullptr), 5};
    for (const QVariant &localPath : noPaths) {
        SCOPED_TRACE(localPath.toString().toStdString());
        results.clear();
        QVariantMap request = localRequest("plan.docx");
        request.insert("filePath", "/x/plan.docx");
        if (localPath.isValid())
            request.insert("localPath", localPath);
        else
            request.remove("localPath");
        open(request);

        ASSERT_TRUE(waitUntil([&] { return page("Page_Error"); }));
        // A window left at 1 by 1 would hide the error from the user.
        EXPECT_GT(window->width(), 1);
        EXPECT_GT(window->height(), 1);
        QAbstractButton *close = nullptr;
        for (QAbstractButton *button : page("Page_Error")->findChildren<QAbstractButton *>()) {
            // The close button is recognised by having no text, unlike the labelled ones.
            if (button->isVisible() && button->text().isEmpty())
                close = button;
        }
        ASSERT_TRUE(close);
        close->click();
        EXPECT_TRUE(waitUntil([&] { return results.size() == 1; }));
    }
}

TEST_F(ShareDialog, SharingWithoutThePanelEndsWithAResultWhereItCannotGoOn)
{
    configureHost("account/phoneNumber", "");
    // Case 1001 stops at the missing verification and names it in its result; 1002 gets past that,
    // fails at the service and ends with an empty object.
    const struct
    {
        QString id;
        bool verified;
        QByteArray result;
    } cases[] = {{"1001", false, R"({"clickType": "checkCertification"})"}, {"1002", true, "{}"}};

    service.fail("operationShareLinkV5");
    for (const auto &[id, verified, result] : cases) {
        SCOPED_TRACE(id.toStdString());
        configureHost("account/verified", verified);
        results.clear();
        QVariantMap request = cloudRequest(id, "plan.docx");
        request.insert("OnlyExecuteCollaboration", true);
        open(request);

        // The window stays a dot, so only its closing can tell the caller.
        ASSERT_TRUE(waitUntil([&] { return !results.isEmpty(); }));
        EXPECT_THAT(results, ElementsAre(json(result)));
        EXPECT_FALSE(window && window->isVisible());
    }
}

TEST_F(ShareDialog, TakesOverTheWorkflowThatWasStartedBeforeIt)
{
    const QVariantMap request = cloudRequest("1001", "plan.docx");
    QJsonObject params = QJsonObject::fromVariantMap(request);
    params.insert("resetPageSize", true);
    // A second proxy starts the workflow, and the wait below makes sure its query is out before
    // the dialog opens.
    createProxyFromLibrary()->startOpenShareWorkflow(params);
    ASSERT_TRUE(service.waitFor("getFileInfoAndLinkInfoV3"));

    open(request);
    EXPECT_TRUE(waitUntil([&] { return shareSwitch(); }));
    // Still one query: the dialog used the one under way instead of asking again.
    EXPECT_EQ(service.count("getFileInfoAndLinkInfoV3"), 1);
}

TEST_F(ShareDialogOnDesktop, CopyLinkEntryPutsANewLinkOnTheClipboard)
{
    QVariantMap request = cloudRequest("1001", "plan.docx");
    request.insert("shareByCopyLink", true);
    open(request);

    ASSERT_TRUE(waitUntil([] { return !QApplication::clipboard()->text().isEmpty(); }));
    const QJsonValue link = service.file("1001").value("link");
    EXPECT_TRUE(QApplication::clipboard()->text().contains("/l/" + link["sid"].toString()));
    EXPECT_EQ(link["permission"].toString(), "read");
}

TEST_F(ShareDialogOnDesktop, StaysUnderItsButtonAndOnScreenAsPagesChangeSize)
{
    QWidget document;
    QWidget button(&document);
    document.setGeometry(100, 100, 900, 600);
    button.setGeometry(800, 10, 80, 30);
    document.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&document, 30000));

    // The window's geometry includes its shadow, which has to come off before the visible edge can
    // be compared with the button.
    const auto frame = [&] {
        return window->geometry() - qobject_cast<KLiteDialog *>(window)->shadowMargins();
    };
    const auto hangsFromButton = [&] {
        // With the document at 100,100 and the button at 800,10 sized 80 by 30, the corner is
        // 979,139, as QRect's bottomRight() is the last pixel inside. An offset of 3 across and 8
        // down sums to 11 and passes; 12 does not.
        const QPoint corner = button.mapToGlobal(button.rect().bottomRight());
        return (frame().topRight() - corner).manhattanLength() < 12;
    };
    QVariantMap request = cloudRequest("1001", "plan.docx");
    request.insert("isRightConner", true);
    open(request, &button);
    ASSERT_TRUE(waitUntil([&] { return shareSwitch(); }));
    EXPECT_TRUE(waitUntil(hangsFromButton));
    const int firstHeight = window->height();

    ASSERT_TRUE(turnSwitchOn());
    ASSERT_TRUE(showsLinkOf("1001"));
    // The height has to change as well, or the check would pass on the first page before the new
    // one is laid out.
    EXPECT_TRUE(waitUntil([&] { return window->height() != firstHeight && hangsFromButton(); }));

    // Too near the left edge for the next page to hang from it.
    button.move(10, 10);
    const int linkHeight = window->height();
    ASSERT_TRUE(clickInPage(window, "#modifyPerm"));
    // The button's right edge is now near 189, too little room for a page aligned to it. The frame
    // must move to stay wholly on the screen, yet remain near the left edge.
    EXPECT_TRUE(waitUntil([&] {
        return window->height() != linkHeight && frame().left() < 100
            && window->screen()->geometry().contains(frame());
    }));
}

} // namespace
