/*
 * Opens the share window on a local document whose cloud file already has a link, and checks that
 * the second generation shows the sharing as switched on. The rest of the test looks at the
 * layout: no button, link or text may be cut off once the page has settled.
 */
#include "share/windows/window_core.h"
#include "sharewindows/job_fixture.h"
#include "support/cut_texts.h"

#include <ozmlite/widgets/lite_button.h>

namespace {

// The dialog of a document whose collaboration is open already.
class ShareOfASharedDocument : public ShareJobTest
{
protected:
    // The cloud file is tied to the local one through sourcePath and is given a link before the
    // window opens. The window is then asked for by the local path and has to find the
    // collaboration itself.
    void openAgain()
    {
        const QString path = writeFile("documents/plan.docx", "the plan");
        service.addFile({{"sourcePath", path}, {"link", QJsonObject()}});
        shareLocalFile(path);
    }

    // Read from the window's own state. It is empty while the window is of another type or the
    // link has not arrived, so it can be polled.
    QString linkUrl() const
    {
        auto *core = dynamic_cast<ShareWindowCore *>(window.data());
        return core ? core->state().pageData.value("link")["link_url"].toString() : QString();
    }

    // Hidden buttons with the same text are left out, as the test counts the rows that the user
    // sees.
    QList<QAbstractButton *> visibleButtons(const QString &text) const
    {
        QList<QAbstractButton *> found;
        for (QAbstractButton *candidate : window->findChildren<QAbstractButton *>()) {
            if (candidate->isVisible() && candidate->text() == text)
                found << candidate;
        }
        return found;
    }
};

} // namespace

TEST_F(ShareOfASharedDocument, SecondGenerationShowsOneCollaborationRowTheWholeShareWaysAndTheLink)
{
    configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    openAgain();
    ASSERT_TRUE(waitForPage("Page_OpenShare"));
    ASSERT_TRUE(waitUntil([&] { return !linkUrl().isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return button("escape_share_switch"); }));

    const QList<QAbstractButton *> rows = visibleButtons("View/Edit with others");
    EXPECT_EQ(rows.size(), 1);
    EXPECT_TRUE(button("escape_share_switch")->isChecked());
    // The second generation has a switch with a name of its own, and the other one must not appear
    // beside it.
    EXPECT_EQ(button("share_switch"), nullptr);

    // The ways to pass the link on, and every row and control of the page, whole inside the
    // window once its layout has settled.
    const auto cutControls = [&] {
        const QStringList ways = {"click_wechat", "click_QQ", "click_copyink_qd", "click_qrcode"};
        QStringList cut;
        int waysShown = 0;
        for (QAbstractButton *candidate : window->findChildren<QAbstractButton *>()) {
            const QString operation = candidate->property("operation").toString();
            if (!candidate->isVisible() || !qobject_cast<KLiteButton *>(candidate))
                continue;
            waysShown += ways.contains(operation) ? 1 : 0;
            // The visible region shrinks where a parent clips the button or another widget covers
            // it. A button 200 wide of which 180 can be seen is therefore reported.
            if (candidate->visibleRegion().boundingRect() != candidate->rect())
                cut << (operation.isEmpty() ? candidate->text() : operation);
        }
        // While a way is still missing the list is not empty, so the wait cannot succeed on a page
        // that is only half built.
        return waysShown == ways.size() ? cut : QStringList{"not every way is shown"};
    };
    EXPECT_TRUE(waitUntil([&] { return cutControls().isEmpty(); }, 2000))
        << qPrintable(cutControls().join(", "));

    // A link longer than its room is shortened, and given whole as the row's tip.
    const auto *link = qobject_cast<KLiteButton *>(button("btn_linkcontent"));
    ASSERT_TRUE(link);
    const QString shown = link->text();
    EXPECT_TRUE(shown == linkUrl()
                || (shown.endsWith(QChar(0x2026)) && link->toolTip() == linkUrl()))
        << qPrintable(shown);
    // Without its last character the shown text must begin the link, shortened or not: "abc…"
    // leaves "abc" and a whole "abcdef" leaves "abcde".
    EXPECT_TRUE(linkUrl().startsWith(shown.chopped(1))) << qPrintable(shown);
    EXPECT_THAT(cutTexts(window), testing::IsEmpty());
}
