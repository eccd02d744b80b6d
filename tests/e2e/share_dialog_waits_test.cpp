/*
 * Checks how the share button's wait ends when the certification answer is late, never comes, or
 * is overtaken by a send or a close. The account is left unverified, so turning on the switch asks
 * the service for the user's identity, which each test delays or stalls. The loading timer, the
 * toasts and the caller's results then tell what became of the wait. Each toast watch is set up
 * before the switch is turned on, so that it covers the whole wait.
 */
#include "e2e/share_dialog.h"
#include "support/web_page.h"

#include <ozmlite/widgets/lite_style.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace {

// The parameter is the request's source, which decides what a time-out does to the window.
class ShareDialogWaits : public ShareDialogTest, public testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        configureHost("account/verified", false);
        configureHost("account/phoneNumber", "");
    }

    void openFrom(const QString &source)
    {
        QVariantMap request = cloudRequest("1001", "plan.docx");
        request.insert({{"opSource", source}, {"filePath", writeFile("plan.docx")}});
        open(request);
    }

    // Null unless it is on show: the send tile, the download window's buttons.
    QAbstractButton *button(const QString &spyName) const
    {
        // A name matches a button's whole text or the end of its spy name, so "Cancel Download"
        // and "btn_send_file_not_send" both work. Disabled buttons are passed over, which makes
        // click() wait until one can be pressed.
        for (QAbstractButton *candidate : window->findChildren<QAbstractButton *>()) {
            if (candidate->isVisible() && candidate->isEnabled()
                && (candidate->text() == spyName
                    || candidate->property(KLiteUi::Prop_QtSpyName).toString().endsWith(spyName)))
                return candidate;
        }
        return nullptr;
    }

    [[nodiscard]] bool click(const QString &spyName) const
    {
        if (!waitUntil([&] { return button(spyName); }))
            return false;
        // No events run between the wait and this second lookup, so the button it found is still
        // there.
        QTest::mouseClick(button(spyName), Qt::LeftButton);
        return true;
    }

    // The open-share page stays, hidden, below the pages that follow it.
    QTimer *loadingTimer() const
    {
        for (const QWidget *openShare : window->findChildren<QWidget *>("Page_OpenShare")) {
            if (auto *timer = openShare->findChild<QTimer *>("loadingTimer"))
                return timer;
        }
        // Null as long as no open-share page has its timer, so callers test the pointer before
        // asking whether it is active.
        return nullptr;
    }

    // QByteArray compares the characters; comparing the two char pointers would compare addresses.
    bool isFromDocument() const { return QByteArray(GetParam()) == "rozuravadiv"; }
};

// Past the moment at which the share button's wait would have timed out, had nothing stopped it.
constexpr int afterTheTimeOutMs = 6000;

TEST_P(ShareDialogWaits, LateCertificationAnswerLeavesTheFormOpenWithoutAToast)
{
    // The answer takes a second, long enough to see the wait begin and well before it would time
    // out.
    service.delay("getUserIdentityInfo", 1000);
    openFrom(GetParam());
    ToastWatch toasts;
    ASSERT_TRUE(turnSwitchOn());
    QElapsedTimer sinceClick;
    sinceClick.start();

    // The share button waits, and times its wait, unless a stalled event loop took the answer
    // first.
    const auto showsForm = [&] {
        return runScript(window, "document.getElementById('field') !== null").toBool();
    };
    ASSERT_TRUE(
        waitUntil([&] { return (loadingTimer() && loadingTimer()->isActive()) || showsForm(); }));
    ASSERT_TRUE(waitForScript(window, "document.getElementById('field') !== null"));
    // The answer must have stopped the timer; left running, it would show its toast over the open
    // form.
    EXPECT_FALSE(loadingTimer() && loadingTimer()->isActive());

    ASSERT_TRUE(waitUntil([&] { return sinceClick.elapsed() > afterTheTimeOutMs; }));
    EXPECT_EQ(toasts.shown, 0);
    EXPECT_TRUE(results.isEmpty());
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_TRUE(showsForm());
}

TEST_P(ShareDialogWaits, CertificationThatNeverAnswersStillTimesOut)
{
    service.stall("getUserIdentityInfo");
    openFrom(GetParam());
    ToastWatch toasts;
    ASSERT_TRUE(turnSwitchOn());

    EXPECT_TRUE(waitUntil([&] { return toasts.shown > 0; }));
    // After a time-out the document's dialog closes and gives its result, while the start page's
    // stays open for another try.
    if (isFromDocument()) {
        EXPECT_TRUE(waitUntil([&] { return !results.isEmpty(); }));
        EXPECT_FALSE(window && window->isVisible());
    } else {
        EXPECT_TRUE(window->isVisible());
    }
}

// Another workflow's answer is no answer to the share button's wait.
TEST_P(ShareDialogWaits, SendDuringTheWaitLeavesTheShareItsTimeOut)
{
    service.stall("getUserIdentityInfo");
    // Held transfers keep the download window up until the test cancels it.
    service.holdTransfers();
    QVariantMap request = cloudRequest("1001", "plan.docx");
    // A document sends itself unless it asks for the window's send.
    request.insert({{"opSource", GetParam()}, {"showSendFileWindow", true}});
    open(request);
    ToastWatch toasts;
    ASSERT_TRUE(turnSwitchOn());
    QElapsedTimer sinceClick;
    sinceClick.start();
    ASSERT_TRUE(waitUntil([&] { return loadingTimer() && loadingTimer()->isActive(); }));

    ASSERT_TRUE(click("btn_send_file_not_send"));
    ASSERT_TRUE(click("Cancel Download"));
    ASSERT_TRUE(waitUntil([&] { return toasts.shown > 0; }, afterTheTimeOutMs));
    // A toast before 3 seconds would mean that the cancelled send had ended the share's wait
    // early.
    EXPECT_GE(sinceClick.elapsed(), 3000);
    EXPECT_EQ(toasts.texts, QStringList{"Network exception, please try again later"});
    if (isFromDocument()) {
        EXPECT_TRUE(waitUntil([&] { return !results.isEmpty(); }));
        EXPECT_FALSE(window && window->isVisible());
    } else {
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_P(ShareDialogWaits, ClosedWindowNeverTimesOut)
{
    service.stall("getUserIdentityInfo");
    openFrom(GetParam());
    ToastWatch toasts;
    ASSERT_TRUE(turnSwitchOn());
    QElapsedTimer sinceClick;
    sinceClick.start();
    ASSERT_TRUE(waitUntil([&] { return loadingTimer() && loadingTimer()->isActive(); }));

    // Closed while the timer is known to run, so the silence that follows shows that closing
    // stopped it.
    window->close();
    ASSERT_TRUE(waitUntil([&] { return sinceClick.elapsed() > afterTheTimeOutMs; }));
    EXPECT_EQ(toasts.shown, 0);
    // The one result is that of the close; a time-out afterwards would have added another.
    EXPECT_EQ(results.size(), 1);
}

// Four tests over two sources give eight runs.
INSTANTIATE_TEST_SUITE_P(FromEachSource, ShareDialogWaits,
                         testing::Values("startpage", "rozuravadiv"));

} // namespace
