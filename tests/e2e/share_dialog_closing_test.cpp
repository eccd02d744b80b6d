/*
 * Closes the share dialog, by Escape in its page or through the window, and checks that the caller
 * gets one result and that a reused window keeps nothing of the earlier document.
 */
#include "e2e/share_dialog.h"
#include "support/web_page.h"

#include <QTest>

namespace {

using ShareDialogClosing = ShareDialogTest;

const QJsonObject shared{{"link", QJsonObject()}};

TEST_F(ShareDialogClosing, EscapeInTheWebPageClosesTheWindow)
{
    open(cloudRequest("1001", "plan.docx", shared));
    ASSERT_TRUE(showsLinkOf("1001"));
    QTest::keyClick(pageInput(window), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !window->isVisible(); }));
    // Delivers events still queued, so that a second result would be counted.
    processPendingEvents();
    EXPECT_EQ(results.size(), 1);
}

TEST_F(ShareDialogClosing, RequestFromADocumentInheritsNothingFromAClosedOne)
{
    open(cloudRequest("1001", "secret.docx", shared));
    ASSERT_TRUE(showsLinkOf("1001"));
    const QPointer<QWidget> kept = window;
    window->close();

    // A local file has no id that would replace the old one.
    QVariantMap request = localRequest("plan.docx");
    request.insert("opSource", "rozuravadiv");
    // Calls made for the first document must not count below.
    service.clearRequests();
    open(request);
    ASSERT_EQ(window, kept);
    ASSERT_TRUE(waitUntil([&] { return shareSwitch(); }));
    EXPECT_TRUE(service.calls("getFileInfoAndLinkInfoV3").isEmpty());
}

} // namespace
