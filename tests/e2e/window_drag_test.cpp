#include "e2e/every_window.h"

#include <ozmlite/widgets/lite_dialog.h>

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

class EveryWindowDraggedOnLaptopScreen : public EveryWindowTest,
                                         public testing::WithParamInterface<DragCase>
{
protected:
    // Once it has taken its place after its last change of size.
    [[nodiscard]] bool settle() const
    {
        QRect last;
        return waitUntil([&] { return std::exchange(last, window->geometry()) == last; });
    }

    // As the user does with the window manager: Alt and the left button held over the window,
    // the pointer moved in steps, and let go.
    static bool dragWithWindowManager(const QPoint &from, const QPoint &to)
    {
        QStringList actions{"mousemove",
                            QString::number(from.x()),
                            QString::number(from.y()),
                            "keydown",
                            "alt",
                            "mousedown",
                            "1"};
        constexpr int steps = 8;
        for (int step = 1; step <= steps; ++step) {
            const QPoint at = from + (to - from) * step / steps;
            actions << "sleep"
                    << "0.05"
                    << "mousemove" << QString::number(at.x()) << QString::number(at.y());
        }
        actions << "mouseup"
                << "1"
                << "keyup"
                << "alt";
        return QProcess::execute("xdotool", actions) == 0;
    }
};

// The window manager holds the pointer while it drags, so that the window sees no button held: a
// window that the user has moved stays where the user put it, partly off the screen too.
TEST_P(EveryWindowDraggedOnLaptopScreen, StaysWhereTheWindowManagerDraggedIt)
{
    const auto &[kind, pastTheEdge] = GetParam();
    prepare(kind);
    ASSERT_TRUE(open(kind) && waitForPages(kind));
    // The first generation's dialog takes its size once it shows its page: the link of a shared
    // document, or the page that offers to share.
    const std::string name = kind.name;
    if (name == "Share2022Shared") {
        ASSERT_TRUE(waitUntil([&] {
            const auto *link = window->findChild<QLabel *>("link");
            return link && link->isVisible() && link->text().contains("/l/");
        }));
    } else if (name == "Share2022Unshared") {
        ASSERT_TRUE(waitUntil([&] {
            const auto *page = window->findChild<QWidget *>("Page_NoShare");
            return page && page->isVisible() && page->size() == page->sizeHint();
        }));
    }
    ASSERT_TRUE(settle());
    const QRect screen = window->screen()->availableGeometry();
    const QRect before = bodyOf(window);
    ASSERT_TRUE(screen.contains(before));

    // From a point near its top left corner, which stays on the screen.
    const QPoint grip = before.topLeft() + QPoint(40, 12);
    const QPoint shift(screen.right() - before.right() + pastTheEdge, 0);
    ASSERT_TRUE(dragWithWindowManager(grip, grip + shift));
    ASSERT_TRUE(waitUntil([&] { return bodyOf(window) != before; })) << "The drag moved nothing.";
    ASSERT_TRUE(settle());
    EXPECT_EQ(bodyOf(window).topLeft(), before.topLeft() + shift)
        << testing::PrintToString(bodyOf(window)) << " from " << testing::PrintToString(before);
    EXPECT_EQ(bodyOf(window).size(), before.size());
}

INSTANTIATE_TEST_SUITE_P(, EveryWindowDraggedOnLaptopScreen,
                         testing::Combine(testing::ValuesIn(everyWindowKind,
                                                            everyWindowKind + windowKindCount),
                                          testing::Values(-200, 150)),
                         [](const auto &info) {
                             return windowKindName(std::get<0>(info.param)) + "_"
                                 + (std::get<1>(info.param) < 0 ? "ShortOfTheEdge" : "PastTheEdge");
                         });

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
