/*
 * Takes the share dialogs of the two older generations from opening to a link, and on to
 * cancelling and closing. Each test picks a generation through the product switches before it
 * opens a request, then moves on by the names of the pages. Buttons of the dialog's own widgets
 * are pressed with click, elements inside a web page with clickInPage. The service behind the
 * dialog can stall or delay its answers, which holds the dialog at a stage that would otherwise
 * pass too quickly to check.
 */
#include "e2e/share_dialog.h"
#include "support/web_page.h"

#include <ozmlite/widgets/lite_dialog.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>

namespace {

// The generation, by its year, whether the file is in the cloud, and whether the user is in a
// company.
using Road = std::tuple<int, bool, bool>;

class OlderShareWindow : public ShareDialogTest
{
protected:
    static void chooseGeneration(int year)
    {
        // With the V2 switch off the newest generation is out, and the other switch decides: on
        // gives 2023, off gives 2022.
        configureHost("productSwitches/isSupportShareAndCooperationV2", false);
        configureHost("productSwitches/isSupportShareAndCooperation", year == 2023);
    }

    // By its object name or its text.
    [[nodiscard]] bool click(const QString &pageName, const QString &name) const
    {
        // Looks the page and its buttons up afresh on each try, as they may come late or be
        // replaced while the dialog loads.
        return waitUntil([&] {
            const QWidget *shown = page(pageName);
            for (auto *button :
                 shown ? shown->findChildren<QAbstractButton *>() : QList<QAbstractButton *>()) {
                // The button's text is put into lower case but the given name is not, so a text
                // has to be passed in lower case: "copy link" finds "Copy link". Object names are
                // compared as they are.
                if (button->isVisible() && button->isEnabled()
                    && (button->objectName() == name || button->text().toLower() == name)) {
                    // Returns straight after the click, since the click may close the page and
                    // destroy the other buttons in the list.
                    button->click();
                    return true;
                }
            }
            return false;
        });
    }

    [[nodiscard]] bool shows(const QString &pageName) const
    {
        return waitUntil([&] { return page(pageName); });
    }
};

// Only the parameter part of googletest is added here. TestWithParam would bring in testing::Test
// a second time, next to the one that ShareDialogTest has.
class OlderShareWindowRoad : public OlderShareWindow, public testing::WithParamInterface<Road>
{
};

using OlderShareWindowOnDesktop = OlderShareWindow;

} // namespace

TEST_P(OlderShareWindowRoad, ReachesALink)
{
    const auto [year, inCloud, inCompany] = GetParam();
    chooseGeneration(year);
    if (inCompany) {
        // The user counts as a member when the company id of the account and the corpId of a group
        // agree, here both "7".
        configureHost("account/companyId", "7");
        service.addGroup({{"id", "20"}, {"corpId", "7"}});
    }
    open(inCloud ? cloudRequest("1001", "plan.docx") : localRequest("plan.docx"));
    EXPECT_EQ(window->metaObject()->className(), "KShareWindows" + std::to_string(year));

    // The second generation has a switch on its page. The first offers a web page to a company
    // user whose file is in the cloud, and its own button on every other road.
    if (year == 2023)
        ASSERT_TRUE(turnSwitchOn());
    else if (inCloud && inCompany)
        ASSERT_TRUE(shows("Page_CompanyShare") && clickInPage(window, "#open"));
    else
        ASSERT_TRUE(click("Page_NoShare", "btn_share"));

    // This road ends on a page of widgets, where the link is fetched with a copy button; the test
    // of the first generation further down follows it from there.
    if (year == 2022 && !inCompany) {
        EXPECT_TRUE(shows("Page_PersonalShare"));
        return;
    }
    ASSERT_TRUE(waitUntil([&] { return shownLink().contains("/l/"); }));
    // On a screen with room, the page that shows the link needs no bar.
    EXPECT_EQ(pageScrollBars(window), "");
}

// Two generations, two places of the file and two kinds of user make eight roads.
INSTANTIATE_TEST_SUITE_P(, OlderShareWindowRoad,
                         testing::Combine(testing::Values(2022, 2023), testing::Bool(),
                                          testing::Bool()));

// Without a parent, the first generation's dialog is centred on the pointer's screen at the size of
// the page that it shows, however soon that page comes.
TEST_F(OlderShareWindow, FirstGenerationIsCentredOnItsScreenAtItsPagesSize)
{
    chooseGeneration(2022);
    open(localRequest("plan.docx"));
    ASSERT_TRUE(shows("Page_NoShare"));
    const QWidget *shown = page("Page_NoShare");
    // The page may be there before it has its final size, and the place of the dialog is worth
    // checking only after that.
    ASSERT_TRUE(waitUntil([&] { return shown->size() == shown->sizeHint(); }));
    const auto *dialog = qobject_cast<const KLiteDialog *>(window.data());
    const QRect body =
        window->geometry().marginsRemoved(dialog ? dialog->shadowMargins() : QMargins());
    // screenAt gives null when the pointer is on no screen; the window's own screen is then taken.
    const QScreen *pointers = QGuiApplication::screenAt(QCursor::pos());
    const QRect screen = (pointers ? pointers : window->screen())->availableGeometry();
    const QPoint offCentre = body.center() - screen.center();
    // QRect::center rounds to whole pixels, which can put the centres one pixel apart in each
    // direction.
    EXPECT_LE(offCentre.manhattanLength(), 2) << testing::PrintToString(body);
}

TEST_F(OlderShareWindow, SecondGenerationGoesFromADotToItsPage)
{
    chooseGeneration(2023);
    QVariantMap request = cloudRequest("1001", "plan.docx", {{"link", QJsonObject()}});
    request.insert("pageType", "Page_PersonalCollaborationWeb");

    for (const int status : {1, 2}) {
        request.insert("SharePreLoadStatusType", status);
        open(request);
        EXPECT_EQ(window->size(), QSize(1, 1));
    }
    // The page is already loaded far enough to have its link element while the window is still a
    // dot. Only the request with status 3 below makes it show.
    ASSERT_TRUE(waitForScript(window, "document.getElementById('link')"));
    EXPECT_EQ(window->size(), QSize(1, 1));

    request.insert("SharePreLoadStatusType", 3);
    open(request);
    EXPECT_TRUE(showsLinkOf("1001"));
}

TEST_F(OlderShareWindow, SecondGenerationDotThatIsNeverUsedClosesItself)
{
    chooseGeneration(2023);
    open({{"SharePreLoadStatusType", 1}});
    // The window pointer turns null when the dialog is destroyed. The caller must still get its
    // one result, although nothing was ever shown.
    EXPECT_TRUE(waitUntil([&] { return !window; }, 90000));
    EXPECT_EQ(results.size(), 1);
}

TEST_F(OlderShareWindow, SecondGenerationCertificationIsNotFailedByThePageBelowIt)
{
    chooseGeneration(2023);
    configureHost("account/verified", false);
    configureHost("account/phoneNumber", "");
    // The open-share page times its wait for the file's rights, which come late.
    for (const char *method : {"getFileInfoV5", "getFileInfoAndLinkInfoV3"})
        service.delay(method, 9000);
    open(cloudRequest("1001", "plan.docx"));
    QElapsedTimer sinceOpen;
    sinceOpen.start();
    const auto *loadingTimer = window->findChild<QTimer *>("loadingTimer");
    ASSERT_TRUE(loadingTimer);

    ASSERT_TRUE(turnSwitchOn());
    ASSERT_TRUE(waitForScript(window, "document.getElementById('field') !== null"));
    // The timer belongs to the page underneath. Left running, it would report a failure while the
    // user is still filling in the certification.
    EXPECT_FALSE(loadingTimer->isActive());
    ToastWatch toasts;
    // Past the page's time-out, and before the rights.
    ASSERT_TRUE(waitUntil([&] { return sinceOpen.elapsed() > 4500; }));
    EXPECT_EQ(toasts.shown, 0);
    EXPECT_TRUE(runScript(window, "document.getElementById('field') !== null").toBool());
}

TEST_F(OlderShareWindowOnDesktop, FirstGenerationSharesCopiesAndCancels)
{
    chooseGeneration(2022);
    service.stall("getFileInfoV5");
    open(cloudRequest("1001", "plan.docx"));
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
    ASSERT_TRUE(shows("Page_Loading"));
    // The stalled answer has kept the loading page up long enough to be seen. It has to come
    // through before the next page with its button can appear.
    service.restore("getFileInfoV5");

    ASSERT_TRUE(click("Page_NoShare", "btn_share"));
    ASSERT_TRUE(shows("Page_PersonalShare"));
    // Replaces whatever was on the clipboard, so a link from an earlier copy cannot pass for this
    // one.
    QApplication::clipboard()->setText("nothing");
    ASSERT_TRUE(click("Page_PersonalShare", "copy link"));
    const QString sid = service.file("1001").value("link")["sid"].toString();
    EXPECT_TRUE(waitUntil([&] { return QApplication::clipboard()->text().contains("/l/" + sid); }));

    ASSERT_TRUE(click("Page_PersonalShare", "btn_setting"));
    ASSERT_TRUE(shows("Page_Setting"));
    ASSERT_TRUE(clickInPage(window, "#cancelshare"));
    ASSERT_TRUE(click("Page_Cancel", "confirm"));
    ASSERT_TRUE(shows("Page_NoShare"));

    ASSERT_TRUE(click("Page_NoShare", "btn_close"));
    // One empty object: the whole course from sharing to cancelling reports a single result, and
    // only on closing.
    EXPECT_EQ(results, QList<QJsonObject>{{}});
}

TEST_F(OlderShareWindow, FirstGenerationComesWithoutTheApprovalWindow)
{
    using namespace KNuvCloudWidgetsGlobalDef;
    chooseGeneration(2022);
    open(cloudRequest("1001", "plan.docx"));

    ShowWidgetArg approval;
    approval.widgetType = WidgetTypeDef::KNuvCloudWidgetType_DocumentApprovalWindow;
    approval.extMap = {{"fileId", "123"}, {"appId", "app"}};
    EXPECT_EQ(proxy->showWidget(nullptr, WidgetProcessMode_InProcess, approval), "");
    // The dialog that was opened first has to stay open and visible after the request for the
    // other window.
    EXPECT_TRUE(window && window->isVisible());
}
