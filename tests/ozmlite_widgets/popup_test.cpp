/*
 * Shows a tool tip at an anchor, then moves and hides the window to see the tip follow.
 */
#include "support/fixture.h"

#include <ozmlite/widgets/lite_tool_tip.h>

#include <QScreen>

TEST(Popup, KeepsToTheScreenAndToItsAnchor)
{
    QWidget window;
    window.setGeometry(300, 300, 200, 100);
    auto *anchor = new QWidget(&window);
    anchor->setGeometry(80, 0, 40, 20);
    window.show();

    KLiteToolTip tip(&window);
    tip.setDefaultText("A tip");
    tip.setShowArrow(true);
    const auto body = [&] { return tip.geometry() - tip.shadowMargins(); };
    tip.popup(anchor);
    EXPECT_LT(body().bottom(), 300);
    // The middle of the anchor is 300 + 80 + 40 / 2 = 400 on the screen.
    EXPECT_NEAR(body().center().x(), 400, 2);

    // No room above.
    window.move(300, window.screen()->availableGeometry().top());
    // The anchor is 20 high, so the tip has gone below it.
    EXPECT_TRUE(waitUntil([&] { return body().top() >= window.geometry().top() + 20; }));

    QSignalSpy hidden(&tip, &KLitePopupWidget::aboutToHide);
    window.hide();
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(hidden.size(), 1);
}
