#include "e2e/every_window.h"

#include "support/window_manager.h"

#include <ozmlite/widgets/lite_dialog.h>

#include <QCursor>
#include <QGuiApplication>

#include <QLabel>
#include <QProcess>
#include <QScreen>

namespace {

// The window without the shadow of its frame.
QRect bodyOf(const QWidget *window)
{
    const auto *dialog = qobject_cast<const KLiteDialog *>(window);
    return window->geometry().marginsRemoved(dialog ? dialog->shadowMargins() : QMargins());
}

// The window, and how far past the screen's right edge the user drags it.
using DragCase = std::tuple<WindowKind, int>;

class WindowDragTest : public EveryWindowTest
{
protected:
    // Once it has taken its place after its last change of size.
    [[nodiscard]] bool settle() const
    {
        QRect last;
        return waitUntil([&] { return std::exchange(last, window->geometry()) == last; });
    }

    // The first generation's dialog takes its size once it shows its page: the link of a shared
    // document, or the page that offers to share.
    [[nodiscard]] bool showsItsPage(const WindowKind &kind) const
    {
        const std::string name = kind.name;
        if (name == "Share2022Shared") {
            return waitUntil([&] {
                const auto *link = window->findChild<QLabel *>("link");
                return link && link->isVisible() && link->text().contains("/l/");
            });
        }
        if (name == "Share2022Unshared") {
            return waitUntil([&] {
                const auto *page = window->findChild<QWidget *>("Page_NoShare");
                return page && page->isVisible() && page->size() == page->sizeHint();
            });
        }
        return true;
    }

    // On a desktop of two monitors, once it has taken its place.
    [[nodiscard]] bool openWithThePointerOnTheSecondMonitor(const WindowKind &kind)
    {
        if (QGuiApplication::screens().size() != 2)
            return false;
        prepare(kind);
        const QPoint onSecond = QGuiApplication::screens().at(1)->geometry().center();
        QCursor::setPos(onSecond);
        return waitUntil([&] { return QCursor::pos() == onSecond; }) && open(kind)
            && waitForPages(kind) && showsItsPage(kind) && settle();
    }

    // Drags the window by `shift`, from a point near its top left corner, which stays on the
    // screen: with the window manager, or by its own title bar, level with its close button. It
    // stays there, with its size.
    void expectToStayWhereDragged(const QPoint &shift, bool byTitleBar = false) const
    {
        const QRect before = bodyOf(window);
        QPoint grip = before.topLeft() + QPoint(40, 12);
        if (const auto *close = window->findChild<QWidget *>("closeButton"); byTitleBar && close)
            grip.setY(close->mapToGlobal(close->rect().center()).y());
        ASSERT_TRUE(dragWithWindowManager(grip, grip + shift, !byTitleBar));
        ASSERT_TRUE(waitUntil([&] { return bodyOf(window) != before; }))
            << "The drag moved nothing.";
        ASSERT_TRUE(settle());
        EXPECT_EQ(bodyOf(window).topLeft(), before.topLeft() + shift)
            << testing::PrintToString(bodyOf(window)) << " from " << testing::PrintToString(before);
        EXPECT_EQ(bodyOf(window).size(), before.size());
    }

    // As the user does with the window manager: Alt and the left button held over the window,
    // the pointer moved in steps, and let go.
    static bool dragWithWindowManager(const QPoint &from, const QPoint &to, bool withAlt = true)
    {
        const QStringList alt = withAlt ? QStringList{"keydown", "alt"} : QStringList();
        QStringList actions =
            QStringList{"mousemove", QString::number(from.x()), QString::number(from.y())} + alt
            + QStringList{"mousedown", "1"};
        constexpr int steps = 8;
        for (int step = 1; step <= steps; ++step) {
            const QPoint at = from + (to - from) * step / steps;
            actions << "sleep"
                    << "0.05"
                    << "mousemove" << QString::number(at.x()) << QString::number(at.y());
        }
        actions << "mouseup"
                << "1";
        if (withAlt)
            actions << "keyup"
                    << "alt";
        return QProcess::execute("xdotool", actions) == 0;
    }
};

class EveryWindowDraggedOnLaptopScreen : public WindowDragTest,
                                         public testing::WithParamInterface<DragCase>
{
};

// The window manager holds the pointer while it drags, so that the window sees no button held: a
// window that the user has moved stays where the user put it, partly off the screen too.
TEST_P(EveryWindowDraggedOnLaptopScreen, StaysWhereTheWindowManagerDraggedIt)
{
    const auto &[kind, pastTheEdge] = GetParam();
    prepare(kind);
    ASSERT_TRUE(open(kind) && waitForPages(kind));
    ASSERT_TRUE(showsItsPage(kind) && settle());
    const QRect screen = window->screen()->availableGeometry();
    const QRect before = bodyOf(window);
    ASSERT_TRUE(screen.contains(before));

    expectToStayWhereDragged({screen.right() - before.right() + pastTheEdge, 0});
}

INSTANTIATE_TEST_SUITE_P(, EveryWindowDraggedOnLaptopScreen,
                         testing::Combine(testing::ValuesIn(everyWindowKind,
                                                            everyWindowKind + windowKindCount),
                                          testing::Values(-200, 150)),
                         [](const auto &info) {
                             return windowKindName(std::get<0>(info.param)) + "_"
                                 + (std::get<1>(info.param) < 0 ? "ShortOfTheEdge" : "PastTheEdge");
                         });

// Where the user drags a window on a desktop of two monitors, with the pointer on the second: past
// the edge of the monitor that it opened on, or across to the other one.
enum class TwoMonitorDrag { PastTheEdge, Across, AcrossByTitleBar };
using TwoMonitorDragCase = std::tuple<WindowKind, TwoMonitorDrag>;

class EveryWindowDraggedOnTwoMonitors : public WindowDragTest,
                                        public testing::WithParamInterface<TwoMonitorDragCase>
{
};

// The screen of a point, or of the middle of a window.
const QScreen *monitorAt(const QPoint &point)
{
    return QGuiApplication::screenAt(point);
}

TEST_P(EveryWindowDraggedOnTwoMonitors, StaysWhereTheWindowManagerDraggedIt)
{
    const auto &[kind, drag] = GetParam();
    ASSERT_TRUE(openWithThePointerOnTheSecondMonitor(kind));
    const QRect before = bodyOf(window);
    const QScreen *opened = monitorAt(before.center());
    ASSERT_TRUE(opened && opened->availableGeometry().contains(before));

    QPoint shift(opened->availableGeometry().right() - before.right() + 150, 0);
    const QScreen *other =
        QGuiApplication::screens().at(opened == QGuiApplication::primaryScreen());
    if (drag != TwoMonitorDrag::PastTheEdge)
        shift = other->availableGeometry().center() - before.center();
    expectToStayWhereDragged(shift, drag == TwoMonitorDrag::AcrossByTitleBar);
    if (drag != TwoMonitorDrag::PastTheEdge) {
        EXPECT_TRUE(waitUntil([&] { return window->screen() == other; }))
            << qPrintable(window->screen()->name());
    }
}

std::string twoMonitorDragName(const testing::TestParamInfo<TwoMonitorDragCase> &info)
{
    constexpr const char *names[] = {"PastTheEdge", "Across", "AcrossByTitleBar"};
    return windowKindName(std::get<0>(info.param)) + "_" + names[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    , EveryWindowDraggedOnTwoMonitors,
    testing::Combine(testing::ValuesIn(everyWindowKind, everyWindowKind + windowKindCount),
                     testing::Values(TwoMonitorDrag::PastTheEdge, TwoMonitorDrag::Across,
                                     TwoMonitorDrag::AcrossByTitleBar)),
    twoMonitorDragName);

class EveryWindowMaximisedOnTwoMonitors : public WindowDragTest,
                                          public testing::WithParamInterface<WindowKind>
{
};

// Asked to maximise, a window of one size keeps it and its place; the test window, of any size,
// fills the monitor that it is on, not the primary.
TEST_P(EveryWindowMaximisedOnTwoMonitors, StaysOnItsMonitor)
{
    const WindowKind &kind = GetParam();
    ASSERT_TRUE(openWithThePointerOnTheSecondMonitor(kind));
    const QRect before = bodyOf(window);
    const QScreen *monitor = monitorAt(before.center());
    ASSERT_TRUE(monitor);
    ASSERT_TRUE(askWindowManagerToMaximise(window->winId()));
    if (kind.type == 1) {
        EXPECT_TRUE(waitUntil([&] { return window->isMaximized(); }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(window->frameGeometry(), monitor->availableGeometry());
        return;
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(bodyOf(window), before);
    EXPECT_TRUE(monitor->availableGeometry().contains(bodyOf(window)));
}

INSTANTIATE_TEST_SUITE_P(, EveryWindowMaximisedOnTwoMonitors,
                         testing::ValuesIn(everyWindowKind, everyWindowKind + windowKindCount),
                         [](const auto &info) { return windowKindName(info.param); });

class EveryWindowMaximisedOnLaptopScreen : public EveryWindowTest,
                                           public testing::WithParamInterface<WindowKind>
{
};

// Each window has the size of what it shows, and tells the window manager so, which then leaves
// its size alone when the user asks it to maximise the window. The test window is any size.
TEST_P(EveryWindowMaximisedOnLaptopScreen, HasOneSizeThatTheWindowManagerKeeps)
{
    const WindowKind &kind = GetParam();
    prepare(kind);
    ASSERT_TRUE(open(kind) && waitForPages(kind));
    QRect last;
    ASSERT_TRUE(waitUntil([&] { return std::exchange(last, window->geometry()) == last; }));
    EXPECT_EQ(window->minimumSize(), window->size());
    EXPECT_EQ(window->maximumSize(), window->size());
}

INSTANTIATE_TEST_SUITE_P(, EveryWindowMaximisedOnLaptopScreen,
                         testing::ValuesIn(everyWindowKind + 1, everyWindowKind + windowKindCount),
                         [](const auto &info) { return windowKindName(info.param); });

} // namespace
