/*
 * Moves one top-level window above and then below another, waiting each time until the stacking
 * order shows it, and ends with a switch of the active window.
 */
#include "support/fixture.h"

#include <desktop/foreign_window.h>

#include <QWidget>

TEST(RestackOnDesktop, ReordersWindowsAndSurvivesASiblingThatIsNotManaged)
{
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 30000));
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 30000));

    desktop::placeAbove(window.winId(), other.winId());
    EXPECT_TRUE(waitUntil([&] { return desktop::isDirectlyAbove(window.winId(), other.winId()); }));
    desktop::placeBelow(window.winId(), other.winId());
    EXPECT_TRUE(waitUntil([&] { return desktop::isDirectlyAbove(other.winId(), window.winId()); }));

    // Calling winId creates the native window without showing it, so no window manager handles it.
    // The request has only to leave the program able to go on.
    QWidget neverShown;
    desktop::placeBelow(window.winId(), neverShown.winId());
    // Only a window manager carries this out.
    desktop::switchToWindow(window.winId());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 30000));
}
