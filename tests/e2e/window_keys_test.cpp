#include "e2e/every_window.h"

#include <pelo/profile.h>

#include <QGuiApplication>
#include <QProcess>
#include <QWindow>

namespace {

// When the user presses the key: as soon as the window is there, or once its pages have loaded.
enum class Moment { AtOpen, Loaded };

using EscapeCase = std::tuple<WindowKind, Moment>;

class EveryWindowOnDesktop : public EveryWindowTest, public testing::WithParamInterface<EscapeCase>
{
};

TEST_P(EveryWindowOnDesktop, EscapeWhereverTheFocusLandsClosesWithTheResult)
{
    const auto &[kind, moment] = GetParam();
    prepare(kind);
    ASSERT_TRUE(open(kind));
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }))
        << "The window was not activated.";
    if (moment == Moment::Loaded) {
        ASSERT_TRUE(waitForPages(kind));
    }

    // As the user presses it: the window system gives it to the focused control, or to the window
    // without one.
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "Escape"}), 0);
    EXPECT_TRUE(waitUntil([&] { return !window || !window->isVisible(); }, 10000));
    const QList<QJsonObject> expected =
        kind.result ? QList<QJsonObject>{json(kind.result)} : QList<QJsonObject>();
    EXPECT_TRUE(waitUntil([&] { return results.size() >= expected.size(); }, 10000));
    processPendingEvents();
    EXPECT_EQ(results, expected);
}

// Enter goes to a control only where the user can see that it is chosen, or to the window's default
// button, which it shows as the primary one: the removed notice's "I know", which closes it as Esc
// would, and the retry prompt's "Retry upload".
TEST_P(EveryWindowOnDesktop, EnterFiresNothingThatTheUserCannotSeeIsChosen)
{
    const auto &[kind, moment] = GetParam();
    prepare(kind);
    ASSERT_TRUE(open(kind));
    ASSERT_TRUE(
        waitUntil([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }));
    if (moment == Moment::Loaded) {
        ASSERT_TRUE(waitForPages(kind));
    }

    // Esc after it, in the same stream of keys, closes the window once Enter has done its work.
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "Return", "Escape"}), 0);
    EXPECT_TRUE(waitUntil([&] { return !window || !window->isVisible(); }, 10000));
    const char *result = kind.enterResult ? kind.enterResult : kind.result;
    const QList<QJsonObject> expected =
        result ? QList<QJsonObject>{json(result)} : QList<QJsonObject>();
    EXPECT_TRUE(waitUntil([&] { return results.size() >= expected.size(); }, 10000));
    processPendingEvents();
    EXPECT_EQ(results, expected);
    EXPECT_THAT(pelo::profile::records("commands"), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, EveryWindowOnDesktop,
                         testing::Combine(testing::ValuesIn(everyWindowKind,
                                                            everyWindowKind + windowKindCount),
                                          testing::Values(Moment::AtOpen, Moment::Loaded)),
                         [](const auto &info) {
                             return windowKindName(std::get<0>(info.param))
                                 + (std::get<1>(info.param) == Moment::AtOpen ? "AtOpen"
                                                                              : "Loaded");
                         });

} // namespace
