/*
 * Grabs the top left corner of the test window to see that it shows an icon and that a second
 * double click restores the first look exactly.
 */
#include "support/fixture.h"
#include "widgetservice/test_window.h"

#include "core/skin.h"

namespace {

TEST(TestWindow, DoubleClickTogglesTheLook)
{
    KNuvCloudSkin::instance();
    KNuvCloudWidget_TestWindow window(nullptr, {});
    window.show();
    const auto corner = [&] { return window.grab(QRect(0, 0, 60, 60)).toImage(); };
    const QImage firstLook = corner();
    // Compares the corner's middle with its lower left edge.
    EXPECT_NE(firstLook.pixel(30, 30), firstLook.pixel(0, 59)) << "no icon";

    QTest::mouseDClick(&window, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_NE(corner(), firstLook);
    QTest::mouseDClick(&window, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(corner(), firstLook);
}

} // namespace
