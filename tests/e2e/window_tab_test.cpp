#include "e2e/every_window.h"
#include "support/focus_stops.h"
#include "support/web_page.h"

#include <QApplication>

namespace {

// The windows whose controls are in a page, wholly or in part. The test window's page holds none.
bool hasPage(const WindowKind &kind)
{
    return kind.showsWebPage && !kind.generation && kind.name != std::string("TestWindow");
}

std::vector<WindowKind> windowsWithPages()
{
    std::vector<WindowKind> kinds;
    std::copy_if(everyWindowKind, everyWindowKind + windowKindCount, std::back_inserter(kinds),
                 hasPage);
    return kinds;
}

// The window and whether the user goes back with Shift+Tab.
using TabCase = std::tuple<WindowKind, bool>;

class EveryPageWindowOnDesktop : public EveryWindowTest, public testing::WithParamInterface<TabCase>
{
};

TEST_P(EveryPageWindowOnDesktop, EveryTabStopIsAControlThatShowsItHasTheFocus)
{
    const auto &[kind, backwards] = GetParam();
    prepare(kind);
    ASSERT_TRUE(open(kind) && waitForPages(kind));
    // The window's page rather than the blank one that the view starts with, with its controls
    // enabled: the access record's wait for the record.
    ASSERT_TRUE(waitForScript(window,
                              "location.protocol !== 'about:' && document.readyState === "
                              "'complete' && !document.querySelector('#share:disabled')"));
    ASSERT_TRUE(waitUntil([&] { return window->isActiveWindow(); }));

    // Round the window once and on to the first stop again.
    const int mostStops = 16;
    QStringList stops;
    FocusStop previous = focusedStop();
    for (int presses = 0; presses < mostStops; ++presses) {
        const QImage before = onScreen(window->frameGeometry());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        // The page itself holds the focus for a moment as the focus enters it.
        FocusStop stop;
        const bool onControl = waitUntil(
            [&] {
                stop = focusedStop();
                return !stop.name.isEmpty() && stop.area != previous.area;
            },
            3000);
        ASSERT_TRUE(onControl) << "Nothing has the focus after " << qPrintable(stops.join(", "))
                               << "; there is " << qPrintable(stop.name) << " at "
                               << testing::PrintToString(stop.area);
        // By name and place: rows of a list may have buttons of one name.
        const QString named =
            QString("%1 at %2,%3").arg(stop.name).arg(stop.area.x()).arg(stop.area.y());
        if (stops.contains(named))
            break;
        stops += named;
        const QRect area = stop.area.translated(-window->frameGeometry().topLeft());
        EXPECT_TRUE(waitUntil([&] { return onScreen(stop.area) != before.copy(area); }, 3000))
            << qPrintable(stop.name) << " does not show that it has the focus";
        previous = stop;
    }
    EXPECT_LT(stops.size(), mostStops) << qPrintable(stops.join(", "));
    EXPECT_GE(stops.size(), 2) << qPrintable(stops.join(", "));
}

INSTANTIATE_TEST_SUITE_P(, EveryPageWindowOnDesktop,
                         testing::Combine(testing::ValuesIn(windowsWithPages()), testing::Bool()),
                         [](const auto &info) {
                             return windowKindName(std::get<0>(info.param))
                                 + (std::get<1>(info.param) ? "Backwards" : "Forwards");
                         });

} // namespace
